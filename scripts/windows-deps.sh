#!/bin/sh
# Builds the Windows (x86-64, MinGW-w64) static libraries the player links: zlib, libdeflate,
# libpng, libzip, SDL2 and SDL2_mixer (MP3 through its built-in dr_mp3), from Debian 12's own
# source packages (apt-get source; the deb-src entry is added when missing), with only the
# features the player uses. Everything goes under one cache folder, by default
# build-windows/deps (or $HOLLOWMERE_WINDOWS_DEPS_CACHE):
#   src/      the unpacked source packages
#   prefix/   headers (CLI11's too), static libraries, pkg-config files, and licences/ (each library's
#             licence and Debian copyright file, for the release zip)
# A library whose stamp (prefix/.built/NAME_VERSION) is there is not built again, so a
# second run only checks the stamps.
#   ./scripts/windows-deps.sh
set -eu
cd "$(dirname "$0")/.."
repo=$PWD
cache=${HOLLOWMERE_WINDOWS_DEPS_CACHE:-$repo/build-windows/deps}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
prefix=$cache/prefix
triple=x86_64-w64-mingw32
jobs=2
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
export HOLLOWMERE_WINDOWS_DEPS="$prefix"

# The source packages, in build order (each needs only those before it).
libraries="zlib libdeflate libpng1.6 libzip libsdl2 libsdl2-mixer"

source_version() {
  apt-cache showsrc "$1" | sed -n 's/^Version: //p' | head -n 1
}

# Unpacks the source package (Debian's patches applied) into src/; prints its folder.
fetch_source() {
  name=$1
  version=$2
  folder=$cache/src/${name}_${version#*:}
  if [ ! -d "$folder" ]; then
    mkdir -p "$cache/src/download"
    (cd "$cache/src/download" && apt-get source -q --download-only "$name=$version" >&2)
    dsc=$(ls "$cache/src/download/${name}_"*.dsc | head -n 1)
    dpkg-source --no-check -x "$dsc" "$folder.partial" >&2
    mv "$folder.partial" "$folder"
    rm -rf "$cache/src/download"
  fi
  echo "$folder"
}

# The library's licence files and Debian's copyright file, for the release zip.
keep_licences() {
  name=$1
  folder=$2
  shift 2
  mkdir -p "$prefix/licences/$name"
  cp "$folder/debian/copyright" "$prefix/licences/$name/debian-copyright"
  for file in "$@"; do cp "$folder/$file" "$prefix/licences/$name/"; done
}

cmake_build() {
  folder=$1
  shift
  cmake -S "$folder" -B "$folder/build-windows" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  nice -n 5 cmake --build "$folder/build-windows" -j"$jobs" >/dev/null
  cmake --install "$folder/build-windows" >/dev/null
}

build_zlib() {
  (cd "$1" && CHOST=$triple ./configure --static --prefix="$prefix" >/dev/null)
  make -C "$1" -j"$jobs" libz.a >/dev/null
  make -C "$1" install >/dev/null
  keep_licences zlib "$1" LICENSE
}

build_libdeflate() {
  # Its Makefile names the static library for a MinGW target libdeflatestatic.lib.
  make -C "$1" -j"$jobs" CC=$triple-gcc-posix AR=$triple-ar libdeflatestatic.lib >/dev/null
  install -D -m 644 "$1/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
  install -m 644 "$1/libdeflate.h" "$prefix/include/"
  cat > "$prefix/lib/pkgconfig/libdeflate.pc" <<EOF
prefix=$prefix
Name: libdeflate
Description: Fast implementation of DEFLATE, zlib, and gzip
Version: $(sed -n 's/^#define LIBDEFLATE_VERSION_STRING[^"]*"\(.*\)"/\1/p' "$1/libdeflate.h")
Libs: -L\${prefix}/lib -ldeflate
Cflags: -I\${prefix}/include
EOF
  keep_licences libdeflate "$1" COPYING
}

build_libpng1_6() {
  cmake_build "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DZLIB_ROOT="$prefix"
  keep_licences libpng "$1" LICENSE
}

build_libzip() {
  cmake_build "$1" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF -DZLIB_ROOT="$prefix"
  # zip.h marks its functions as DLL imports unless told the library is static.
  sed -i 's|^Cflags: \(.*\)|Cflags: \1 -DZIP_STATIC|' "$prefix/lib/pkgconfig/libzip.pc"
  keep_licences libzip "$1" LICENSE
}

build_libsdl2() {
  cmake_build "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF
  keep_licences SDL2 "$1" LICENSE.txt
}

build_libsdl2_mixer() {
  cmake_build "$1" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  # Its CMake build writes a pkg-config file only for a shared library.
  cat > "$prefix/lib/pkgconfig/SDL2_mixer.pc" <<EOF
prefix=$prefix
Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: $(basename "$1" | sed 's/^[^_]*_\([0-9.]*\).*/\1/')
Requires: sdl2
Libs: -L\${prefix}/lib -lSDL2_mixer
Cflags: -I\${prefix}/include/SDL2
EOF
  keep_licences SDL2_mixer "$1" LICENSE.txt
  cp "$1/src/codecs/dr_libs/LICENSE" "$prefix/licences/SDL2_mixer/dr_libs-LICENSE"  # dr_mp3's
}

# CLI11 is headers only: those of Debian's libcli11-dev and its CMake package file (which finds
# the headers relative to itself), so that nothing from /usr/include reaches the build.
copy_cli11() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/CLI "$prefix/include/"
  cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
  mkdir -p "$prefix/licences/CLI11"
  cp /usr/share/doc/libcli11-dev/copyright "$prefix/licences/CLI11/debian-copyright"
}

# Only static libraries live in the prefix, so each pkg-config file's private libraries
# (the system libraries a static link needs) belong on its ordinary link line.
make_pkg_config_static() {
  for pc in "$prefix"/lib/pkgconfig/*.pc; do
    awk '
      /^Libs.private:/ { private_libs = substr($0, 15); next }
      /^Requires.private:/ { private_requires = substr($0, 19); next }
      { lines[++count] = $0 }
      END {
        for (i = 1; i <= count; i++) {
          line = lines[i]
          if (line ~ /^Libs:/ && private_libs != "") line = line " " private_libs
          if (line ~ /^Requires:/ && private_requires != "") line = line " " private_requires
          print line
        }
      }' "$pc" > "$pc.static"
    mv "$pc.static" "$pc"
  done
}

./scripts/deb-src.sh
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/.built"
for name in $libraries; do
  version=$(source_version "$name")
  [ -n "$version" ] || { echo "windows-deps: no source package $name" >&2; exit 1; }
  stamp=$prefix/.built/${name}_${version#*:}
  if [ -e "$stamp" ]; then continue; fi
  echo "windows-deps: building $name $version"
  started=$(date +%s)
  folder=$(fetch_source "$name" "$version")
  "build_$(echo "$name" | tr -- '-.' '__')" "$folder"
  make_pkg_config_static
  touch "$stamp"
  echo "windows-deps: $name built in $(($(date +%s) - started)) s"
done
copy_cli11
echo "windows-deps: libraries ready in $prefix"
