# Install rules. An ordinary install puts the player and the generator in bin/, the default
# content in share/hollowmere/content/ (where the player looks, from bin/../), the desktop
# entry, its icon, the README, and Debian's copyright file, changelog and manual page. The
# "release" component, left out of an ordinary install, is the folder a demo is released as:
# the player with its content beside it, the README, LICENSE and the copyright file.

# The maintainer of the Debian packages, who signs Debian's changelog too.
set(HOLLOWMERE_MAINTAINER "tewsel team <hollowmere@tewsel.invalid>")

# cpack builds only what the packages hold (scripts/package.sh names the targets), not the
# tests: installing never builds everything first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The player finds its content at <program folder>/../share/hollowmere/content, so bin/ and
# share/ are fixed here rather than taken from GNUInstallDirs.

# The show's files in HOLLOWMERE_CONTENT_DIR (written by this build or given) into destination.
function(hollowmere_install_content destination component)
  install(FILES ${HOLLOWMERE_CONTENT_DIR}/graphics.pck ${HOLLOWMERE_CONTENT_DIR}/geometrys.pck
                ${HOLLOWMERE_CONTENT_DIR}/demo.bmp
          DESTINATION ${destination} COMPONENT ${component} ${ARGN})
  install(DIRECTORY ${HOLLOWMERE_CONTENT_DIR}/data DESTINATION ${destination} COMPONENT ${component} ${ARGN})
endfunction()

# The icon: the show's first frame (the title over the mere), rendered by the player from the
# default content.
set(HOLLOWMERE_ICON ${CMAKE_BINARY_DIR}/hollowmere.png)
add_custom_command(
  OUTPUT ${HOLLOWMERE_ICON}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/icon-frame
  COMMAND hollowmere --data ${HOLLOWMERE_CONTENT_DIR} --frames ${CMAKE_BINARY_DIR}/icon-frame --from 0 --to 0
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icon-frame/frame-000000.png ${HOLLOWMERE_ICON}
  DEPENDS hollowmere ${HOLLOWMERE_CONTENT_DIR}/graphics.pck
  COMMENT "Rendering the desktop icon from the show"
  VERBATIM)
add_custom_target(desktop_icon ALL DEPENDS ${HOLLOWMERE_ICON})
if(TARGET default_content)
  add_dependencies(desktop_icon default_content)  # one target writes the content, first
endif()

# Debian strips a program's .comment section (the compilers' version strings) with its
# symbols (dh_strip); CPack's strip keeps it, so the Linux player is linked without it.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_OBJCOPY)
  add_custom_command(TARGET hollowmere POST_BUILD
                     COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:hollowmere>
                     VERBATIM)
endif()
install(TARGETS hollowmere RUNTIME DESTINATION bin COMPONENT player)
install(FILES README.md DESTINATION share/doc/hollowmere COMPONENT player)
install(FILES packaging/hollowmere.desktop DESTINATION share/applications COMPONENT player)
install(FILES ${HOLLOWMERE_ICON} DESTINATION share/pixmaps COMPONENT player)
hollowmere_install_content(share/hollowmere/content content)
if(HOLLOWMERE_CONTENT)
  install(TARGETS hollowmere-content RUNTIME DESTINATION bin COMPONENT generator)
endif()

if(NOT WIN32)
  include(packaging/debian_documents.cmake)  # copyright, changelog and manual page
endif()

install(TARGETS hollowmere RUNTIME DESTINATION . COMPONENT release EXCLUDE_FROM_ALL)
install(FILES README.md LICENSE DESTINATION . COMPONENT release EXCLUDE_FROM_ALL)
hollowmere_install_content(content release EXCLUDE_FROM_ALL)

if(HOLLOWMERE_TESTS)
  add_test(NAME Install.InstalledPlayersFindTheirContent
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPLAYER=$<TARGET_FILE:hollowmere>
                   "-DLAUNCHER=${HOLLOWMERE_LAUNCHER}"
                   -DCONTENT_DIR=${HOLLOWMERE_CONTENT_DIR} -DSCRATCH=${CMAKE_BINARY_DIR}/installed-tree-test
                   -P ${CMAKE_SOURCE_DIR}/packaging/installed_tree_test.cmake)
endif()
