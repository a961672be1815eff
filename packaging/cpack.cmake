# The Debian packages (cpack in the build folder, or scripts/package.sh), for Debian 12:
# hollowmere, the player for this build's machine (its desktop entry, icon, README and
# Debian's documents under /usr), and hollowmere-data, the show's files
# (usr/share/hollowmere/content), Architecture: all, so that the amd64 and arm64 players
# share one, as Debian packages its games' data. The release folder's .tar.gz is
# scripts/package.sh's (GNU tar, names sorted). The generator, tests, benchmarks and fuzzers
# go in neither.
# With SOURCE_DATE_EPOCH set (scripts/package.sh sets it to the commit's time), CPack dates
# every file and archive member with it and owners are root; the folders' permissions are
# the umask's, which scripts/package.sh sets: the same build gives the same bytes.
set(CPACK_PACKAGE_NAME hollowmere)
set(CPACK_PACKAGE_VENDOR "tewsel team")
set(CPACK_PACKAGE_CONTACT ${HOLLOWMERE_MAINTAINER})
set(CPACK_RESOURCE_FILE_README ${CMAKE_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

# One package per component.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_COMPONENTS_ALL player content)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A show to watch, like the desktop entry's AudioVideo;Video;Player, rather than a game
# (Debian's games section would also want the program in /usr/games).
set(CPACK_DEBIAN_PACKAGE_SECTION video)

# Each package's description: its summary line, then the rest. (No
# CPACK_PACKAGE_DESCRIPTION_SUMMARY: CPack would put it before both.)
set(CPACK_DEBIAN_PLAYER_PACKAGE_NAME hollowmere)
set(CPACK_DEBIAN_PLAYER_DESCRIPTION
    "tewsel team demo: software-rendered 3D scenes in step with music\nA real-time demo: one fixed show of 392 seconds of software-rendered 3D scenes,\nwhole-frame effects and captions in grey, played with its MP3 soundtrack.")
# The runtime libraries (SDL2, SDL2_mixer, libzip, libpng, the C++ runtime) as
# dpkg-shlibdeps finds them in the player, and the show of the same version.
set(CPACK_DEBIAN_PLAYER_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PLAYER_PACKAGE_DEPENDS "hollowmere-data (= ${PROJECT_VERSION})")
# A cross build's player is for the machine it builds for (scripts/package.sh --arm64).
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PLAYER_PACKAGE_ARCHITECTURE arm64)
endif()

set(CPACK_DEBIAN_CONTENT_PACKAGE_NAME hollowmere-data)
set(CPACK_DEBIAN_CONTENT_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_CONTENT_DESCRIPTION
    "tewsel team demo: the show's scenes, textures and soundtrack\nThe default content of hollowmere, the real-time demo: its scenes' geometry\nand textures, the camera paths, the captions' type and the MP3 soundtrack,\nread by the player from /usr/share/hollowmere/content.")

include(CPack)
