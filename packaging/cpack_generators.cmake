# Read by cpack once per generator: the .deb takes the installed layout (its files under
# /usr), the .tar.gz the release folder, which it unpacks into one folder of its own name.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL player content)
else()
  set(CPACK_COMPONENTS_ALL release)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
