# Debian's hardening for the Linux builds: the flags dpkg-buildflags gives a Debian package
# with every hardening feature on (DEB_BUILD_MAINT_OPTIONS=hardening=+all), asked for the
# machine being built for (arm64 for the cross build): _FORTIFY_SOURCE, the stack
# protector, -Wformat -Werror=format-security, full RELRO and bind-now at link time, and
# -ffile-prefix-map, which writes the source folder as "." into the objects so that no
# build path reaches a binary. PIE is Debian's compilers' own default. None of them changes
# arithmetic; the optimisation and debug flags (-O2 -g) are left out, so the build type's
# (Release: -O3) stay the only ones.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found (dpkg-dev): built without Debian's hardening flags")
  return()
endif()

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(debian_host_arch arm64)
else()
  set(debian_host_arch amd64)
endif()

# The flags of one kind (CPPFLAGS, CXXFLAGS...) as a list, without -O and -g flags.
function(hollowmere_debian_flags kind result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_HOST_ARCH=${debian_host_arch}
            ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g)$")
  set(${result} ${flags} PARENT_SCOPE)
endfunction()

hollowmere_debian_flags(CPPFLAGS debian_cppflags)
hollowmere_debian_flags(CFLAGS debian_cflags)
hollowmere_debian_flags(CXXFLAGS debian_cxxflags)
hollowmere_debian_flags(LDFLAGS debian_ldflags)
add_compile_options(${debian_cppflags}
  "$<$<COMPILE_LANGUAGE:C>:${debian_cflags}>" "$<$<COMPILE_LANGUAGE:CXX>:${debian_cxxflags}>")
add_link_options(${debian_ldflags})
message(STATUS "Debian's hardening flags (${debian_host_arch}): ${debian_cxxflags} ${debian_cppflags} ${debian_ldflags}")
