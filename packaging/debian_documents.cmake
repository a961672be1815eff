# The documents Debian asks of an installed program, in both .deb files: copyright
# (packaging/copyright, machine-readable) and changelog.gz in usr/share/doc/hollowmere/ and
# usr/share/doc/hollowmere-data/, and the player's manual page usr/share/man/man1/hollowmere.1.gz,
# which help2man writes from the player's --help and --version. Both are compressed as Debian
# wants (gzip -9n: no name or time stored). The .tar.gz release folder carries the copyright
# file too.

set(documents ${CMAKE_BINARY_DIR}/debian-documents)

# Debian's changelog is written from CHANGELOG.md (packaging/debian-changelog.sh) whenever
# either changes. Its latest entry names the version being released and dates the manual
# page, so the same sources give the same bytes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/packaging/debian-changelog.sh)
file(MAKE_DIRECTORY ${documents})
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/packaging/debian-changelog.sh ${CMAKE_SOURCE_DIR}/CHANGELOG.md
                        ${HOLLOWMERE_MAINTAINER}
                OUTPUT_FILE ${documents}/debian-changelog COMMAND_ERROR_IS_FATAL ANY)
function(hollowmere_changelog_field field result)
  execute_process(COMMAND dpkg-parsechangelog -l ${documents}/debian-changelog -S ${field}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${result} ${value} PARENT_SCOPE)
endfunction()
hollowmere_changelog_field(Version changelog_version)
hollowmere_changelog_field(Timestamp changelog_timestamp)
if(NOT changelog_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's latest section is for ${changelog_version}, the project is "
                      "${PROJECT_VERSION}: add a section for ${PROJECT_VERSION} at its top")
endif()

set(HOLLOWMERE_CHANGELOG ${documents}/changelog.gz)
set(HOLLOWMERE_MANUAL_PAGE ${documents}/hollowmere.1.gz)

# help2man runs the program it is given by name; this one runs the player as the tests do
# (a cross build's through its emulator) and gives the page the player's name.
set(player_by_name ${documents}/player/hollowmere)
file(GENERATE OUTPUT ${player_by_name}
     CONTENT "#!/bin/sh\nexec ${HOLLOWMERE_LAUNCHER} '$<TARGET_FILE:hollowmere>' \"$@\"\n"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

add_custom_command(
  OUTPUT ${HOLLOWMERE_MANUAL_PAGE}
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${changelog_timestamp}
          help2man --no-info --section 1 --source "tewsel team" --manual "hollowmere"
                   --name "tewsel team demo: software-rendered 3D scenes in step with music"
                   --output ${documents}/hollowmere.1 ${player_by_name}
  COMMAND gzip -9nf ${documents}/hollowmere.1
  DEPENDS hollowmere ${player_by_name}
  COMMENT "Writing the manual page from the player's --help"
  VERBATIM)
add_custom_command(
  OUTPUT ${HOLLOWMERE_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${documents}/debian-changelog ${documents}/changelog
  COMMAND gzip -9nf ${documents}/changelog
  DEPENDS ${documents}/debian-changelog
  VERBATIM)
add_custom_target(debian_documents ALL DEPENDS ${HOLLOWMERE_MANUAL_PAGE} ${HOLLOWMERE_CHANGELOG})

install(FILES packaging/copyright ${HOLLOWMERE_CHANGELOG} DESTINATION share/doc/hollowmere COMPONENT player)
install(FILES packaging/copyright ${HOLLOWMERE_CHANGELOG} DESTINATION share/doc/hollowmere-data COMPONENT content)
install(FILES ${HOLLOWMERE_MANUAL_PAGE} DESTINATION share/man/man1 COMPONENT player)
install(FILES packaging/copyright DESTINATION . COMPONENT release EXCLUDE_FROM_ALL)
