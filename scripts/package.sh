#!/bin/sh
# Builds the player, the default content, the icon and Debian's documents (packages
# included), then makes the .deb and the .tar.gz release folder with CPack into
# build/packages/, and checks the .deb with lintian (any error or warning fails). With
# --arm64, the same for arm64 Linux from the cross build (scripts/arm64.sh) into
# build-arm64/packages/: the arm64 player with the default content, depending on Debian's
# arm64 runtime libraries.
#   ./scripts/package.sh [--arm64]
set -eu
cd "$(dirname "$0")/.."
# CPack's .deb: file finds the ELF files, dpkg-shlibdeps their libraries; lintian checks it.
./scripts/install-deps.sh file dpkg-dev lintian
targets="hollowmere desktop_icon debian_documents"
if [ "${1:-}" = "--arm64" ]; then
  build="build-arm64"
  # shellcheck disable=SC2086
  ./scripts/arm64.sh --build $targets
else
  build="build"
  # shellcheck disable=SC2086
  ./scripts/build.sh show $targets
fi
# dpkg-shlibdeps finds the arm64 player's libraries among multiarch's arm64 ones.
cpack --config "$build/CPackConfig.cmake" -B "$PWD/$build/packages"
ls -l "$build"/packages/*.deb "$build"/packages/*.tar.gz
for deb in "$build"/packages/*.deb; do
  lintian --fail-on error,warning "$deb"
  echo "lintian: $deb: no error or warning"
done
