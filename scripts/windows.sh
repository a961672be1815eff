#!/bin/sh
# Builds the Windows x86-64 release on Debian 12: hollowmere.exe cross-compiled with
# MinGW-w64 (cmake/mingw-w64-x86_64.cmake) and linked statically against the libraries of
# scripts/windows-deps.sh, then the zip
#   build-windows/packages/hollowmere-VERSION-windows-x86_64.zip
# holding one folder: hollowmere.exe, content/ (the default show, written by the Linux
# build's generator), README.txt, LICENSE.txt and licences/ (the libraries'), its names
# sorted and dated with the commit's time (scripts/zip-folder.sh). With --check it then runs
# the checks under Wine and Xvfb (scripts/windows-check.sh).
#   ./scripts/windows.sh [--check]
set -eu
cd "$(dirname "$0")/.."

check=no
case "${1-}" in
  "") ;;
  --check) check=yes ;;
  *) echo "usage: scripts/windows.sh [--check]" >&2; exit 2 ;;
esac

check_packages=""
[ "$check" = yes ] && check_packages="wine wine64 xvfb xdotool x11-apps imagemagick"
# shellcheck disable=SC2086
./scripts/install-deps.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix dpkg-dev $check_packages
./scripts/windows-deps.sh

# The show files (and, for the checks, the reference player) come from the Linux build.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
nice -n 5 cmake --build build -j"$(nproc)" --target show

cmake -S . -B build-windows/release -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DHOLLOWMERE_CONTENT=OFF -DHOLLOWMERE_TESTS=OFF -DHOLLOWMERE_BENCHMARKS=OFF \
  -DHOLLOWMERE_CONTENT_DIR="$PWD/build/content" >/dev/null
nice -n 5 cmake --build build-windows/release -j"$(nproc)" --target hollowmere

version=$(sed -n 's/^project(hollowmere VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=hollowmere-$version-windows-x86_64
packages=$PWD/build-windows/packages
folder=$packages/$name
rm -rf "$folder" "$packages/$name.zip"
mkdir -p "$folder/content" "$folder/licences"
x86_64-w64-mingw32-strip -o "$folder/hollowmere.exe" build-windows/release/hollowmere.exe
cp -r build/content/graphics.pck build/content/geometrys.pck build/content/demo.bmp build/content/data \
  "$folder/content/"
sed 's/$/\r/' packaging/windows/README.txt > "$folder/README.txt"
sed 's/$/\r/' LICENSE > "$folder/LICENSE.txt"
cp -r build-windows/deps/prefix/licences/. "$folder/licences/"
# The MinGW-w64 runtime, winpthread and GCC's runtime libraries are linked in too.
mkdir -p "$folder/licences/mingw-w64-runtime" "$folder/licences/gcc-runtime"
cp /usr/share/doc/mingw-w64-common/copyright "$folder/licences/mingw-w64-runtime/debian-copyright"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$folder/licences/gcc-runtime/debian-copyright"
./scripts/zip-folder.sh "$folder" "$packages/$name.zip"
echo "windows: $packages/$name.zip ($(du -k "$packages/$name.zip" | cut -f1) KiB)"

if [ "$check" = yes ]; then
  ./scripts/windows-check.sh "$packages/$name.zip"
  ./scripts/checked.sh record build-windows
fi
