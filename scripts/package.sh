#!/bin/sh
# Builds the player, the default content and the icon (packages included), then makes the
# .deb and the .tar.gz release folder with CPack into build/packages/. With --arm64, the same
# for arm64 Linux from the cross build (scripts/arm64.sh) into build-arm64/packages/: the
# arm64 player with the default content, depending on Debian's arm64 runtime libraries.
#   ./scripts/package.sh [--arm64]
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh file dpkg-dev  # CPack's .deb: file finds the ELF files, dpkg-shlibdeps their libraries
if [ "${1:-}" = "--arm64" ]; then
  ./scripts/arm64.sh --build hollowmere desktop_icon
  # dpkg-shlibdeps finds the arm64 player's libraries among multiarch's arm64 ones.
  cpack --config build-arm64/CPackConfig.cmake -B "$PWD/build-arm64/packages"
  ls -l build-arm64/packages/*.deb build-arm64/packages/*.tar.gz
  exit 0
fi
./scripts/build.sh show desktop_icon
cpack --config build/CPackConfig.cmake -B "$PWD/build/packages"
ls -l build/packages/*.deb build/packages/*.tar.gz
