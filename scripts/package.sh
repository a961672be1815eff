#!/bin/sh
# Builds the player, the default content and the icon (packages included), then makes the
# .deb and the .tar.gz release folder with CPack into build/packages/.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh file dpkg-dev  # CPack's .deb: file finds the ELF files, dpkg-shlibdeps their libraries
./scripts/build.sh show desktop_icon
cpack --config build/CPackConfig.cmake -B "$PWD/build/packages"
ls -l build/packages/*.deb build/packages/*.tar.gz
