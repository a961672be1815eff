# Packages (cpack in the build folder, or scripts/package.sh): a .deb for Debian 12 that
# installs the player, its content, the desktop entry, the README and Debian's documents
# (packaging/debian_documents.cmake) under /usr, and a .tar.gz release folder with the
# player, its content beside it, the README and the copyright file. The generator, tests,
# benchmarks and fuzzers go in neither.
set(CPACK_PACKAGE_NAME hollowmere)
set(CPACK_PACKAGE_VENDOR "tewsel team")
# The .deb's Maintainer: the project's own address (.invalid until it has a real one).
set(CPACK_PACKAGE_CONTACT "tewsel team <hollowmere@tewsel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tewsel team demo: software-rendered 3D scenes in step with music")
set(CPACK_PACKAGE_DESCRIPTION
    "A real-time demo: one fixed show of 392 seconds of software-rendered 3D scenes,\nwhole-frame effects and captions in grey, played with its MP3 soundtrack.")
set(CPACK_RESOURCE_FILE_README ${CMAKE_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB TGZ)

# Each generator takes its own components (packaging/cpack_generators.cmake), each into one file.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/cpack_generators.cmake)

set(CPACK_DEBIAN_PACKAGE_NAME hollowmere)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A show to watch, like the desktop entry's AudioVideo;Video;Player, rather than a game
# (Debian's games section would also want the program in /usr/games).
set(CPACK_DEBIAN_PACKAGE_SECTION video)
# The runtime libraries (SDL2, SDL2_mixer, libzip, libpng, the C++ runtime) as
# dpkg-shlibdeps finds them in the player.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# A cross build's .deb is for the machine it builds for (scripts/package.sh --arm64).
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()

# The release folder's name, and the archive's (the .deb keeps Debian's own file name):
# hollowmere-VERSION-linux-x86_64, or -linux-aarch64 from the arm64 build.
set(CPACK_PACKAGE_FILE_NAME hollowmere-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})

include(CPack)
