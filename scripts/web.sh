#!/bin/sh
# Builds the show for the browser with Debian's emscripten into build-web/site/: index.html,
# its style and scripts, the two programs, the show's files (written by the native
# generator in build/content), the title card's still (a frame of the native player as
# WebP), the icons, and the captions' typeface (EB Garamond as a WOFF2 subset, with its
# licence). The programs: hollowmere.js/.wasm on one thread (any static host) and
# hollowmere-threads.js/.wasm/.worker.js painting on a pool of workers (a host that sends
# the COOP and COEP headers, or the site's service worker adding them); the page picks one.
# zlib, libzip and libdeflate are built for wasm from Debian's source packages, once for
# each program (the threaded one's with -pthread), into build-web/deps/ and
# build-web/deps-threads/: later runs reuse them.
#   ./scripts/web.sh            build the site
#   ./scripts/web.sh --serve    then serve it at http://127.0.0.1:8000/ with the two headers
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
web=$root/build-web

# Debian's emscripten finds its JavaScript modules only through NODE_PATH, and what it
# builds for node runs under node 20 only without node's own fetch (configure checks run
# such programs; emcmake's default runner passes a flag node 20 no longer has).
export NODE_PATH=/usr/share/nodejs
node_runner="/usr/bin/node;--no-experimental-fetch"

install_packages() {
  ./scripts/install-deps.sh emscripten chromium dpkg-dev python3 webp python3-fonttools python3-brotli
  ./scripts/deb-src.sh
}

# Unpacks Debian's source package $1 (from bookworm itself, so every run builds the same
# release) into $sources and prints its folder.
unpack_source() {
  mkdir -p "$sources"
  (cd "$sources" && apt-get source -q "$1/bookworm" >/dev/null 2>&1) ||
    { echo "web: apt-get source $1/bookworm failed" >&2; exit 1; }
  find "$sources" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1
}

build_zlib() {
  [ -f "$deps/lib/libz.a" ] && return
  src=$(unpack_source zlib)
  # Debian's zlib source leaves out the Windows files its CMakeLists names: the library
  # is built from its own configure and Makefile instead.
  (cd "$src" && emconfigure ./configure --static >/dev/null && emmake make -j"$(nproc)" libz.a >/dev/null)
  mkdir -p "$deps/lib" "$deps/include"
  cp "$src/libz.a" "$deps/lib/"
  cp "$src/zlib.h" "$src/zconf.h" "$deps/include/"
}

build_libdeflate() {
  [ -f "$deps/lib/libdeflate.a" ] && return
  src=$(unpack_source libdeflate)
  emmake make -C "$src" -j"$(nproc)" libdeflate.a CC=emcc AR=emar >/dev/null
  mkdir -p "$deps/lib" "$deps/include"
  cp "$src/libdeflate.a" "$deps/lib/"
  cp "$src/libdeflate.h" "$deps/include/"
}

build_libzip() {
  [ -f "$deps/lib/libzip.a" ] && return
  src=$(unpack_source libzip)
  emcmake cmake -S "$src" -B "$sources/libzip-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$node_runner" \
    -DZLIB_INCLUDE_DIR="$deps/include" -DZLIB_LIBRARY="$deps/lib/libz.a" \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF >/dev/null
  cmake --build "$sources/libzip-build" -j"$(nproc)" --target zip >/dev/null
  cmake --install "$sources/libzip-build" >/dev/null
}

# One program's libraries into $1 from sources unpacked in $2, every compile and link of
# theirs with the flags $3 (emcc adds EMCC_CFLAGS to each). CLI11 is header-only: the core's
# option rules take its headers from Debian's package.
build_libraries() {
  deps=$1 sources=$2
  export EMCC_CFLAGS="$3"
  build_zlib
  build_libdeflate
  build_libzip
  unset EMCC_CFLAGS
  ln -sfn /usr/include/CLI "$deps/include/CLI"
}

# One program: configure into $1 with the CMake options that follow, and build it.
build_program() {
  folder=$1
  shift
  emcmake cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$node_runner" "$@" >/dev/null
  cmake --build "$folder" -j"$(nproc)" --target hollowmere_web
}

install_packages
# Shared memory takes atomics in every object: the threaded program's libraries too.
build_libraries "$web/deps" "$web/src" ""
build_libraries "$web/deps-threads" "$web/src-threads" -pthread
build_program "$web/cmake" -DHOLLOWMERE_WEB_DEPS="$web/deps"
build_program "$web/cmake-threads" -DHOLLOWMERE_WEB_THREADS=ON -DHOLLOWMERE_WEB_DEPS="$web/deps-threads"

# The site: the page, the programs and the show's files with their list (names and sizes,
# for the progress bar).
if [ ! -f build/content/graphics.pck ] || [ ! -x build/hollowmere ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  nice -n 5 cmake --build build -j"$(nproc)" --target default_content hollowmere
fi
site=$web/site
rm -rf "$site"
mkdir -p "$site/show" "$site/fonts"
cp web/index.html web/style.css web/*.js web/manifest.webmanifest "$web/cmake/hollowmere.js" "$web/cmake/hollowmere.wasm" \
  "$web/cmake-threads/hollowmere-threads.js" "$web/cmake-threads/hollowmere-threads.wasm" \
  "$web/cmake-threads/hollowmere-threads.worker.js" "$site/"

# The title card's still, as a video's poster: frame 147000 (the cloister of lamps), drawn
# by the native player from its slot's start so that its afterimage is the show's own.
still=$web/still
rm -rf "$still"
build/hollowmere --data build/content --frames "$still" --from 130710 --to 147070 --every 409 2>/dev/null
cwebp -quiet -q 70 "$still/frame-147070.png" -o "$site/poster.webp"

# The icons: the show's first frame, as on the desktop, cut square.
build/hollowmere --data build/content --frames "$still" --from 0 --to 0 2>/dev/null
for size in 192 512; do
  ffmpeg -loglevel error -y -i "$still/frame-000000.png" -vf "crop=480:480,scale=$size:$size:flags=neighbor" "$site/icon-$size.png"
done

# The captions' typeface, from Debian's fonts-ebgaramond (SIL Open Font License 1.1, which
# allows subsets under the same licence: its copyright file goes alongside), cut to the
# Latin letters and punctuation the page sets (36 KB instead of 420).
/usr/bin/python3 -m fontTools.subset /usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf \
  --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027 --flavor=woff2 \
  --output-file="$site/fonts/EBGaramond12-Regular.woff2" 2>/dev/null
cp /usr/share/doc/fonts-ebgaramond/copyright "$site/fonts/EBGaramond-copyright.txt"
# The licences: hollowmere's (LICENSE.txt), and those of what the programs are built from:
# zlib, libdeflate and libzip (their own and Debian's copyright file, from the sources
# unpacked above), CLI11, and emscripten's runtime and C and C++ libraries.
cp LICENSE "$site/LICENSE.txt"
for library in zlib/LICENSE libdeflate/COPYING libzip/LICENSE; do
  name=${library%/*}
  src=$(find "$web/src" -maxdepth 1 -type d -name "$name-[0-9]*" | head -n 1)
  mkdir -p "$site/licences/$name"
  cp "$src/${library#*/}" "$site/licences/$name/"
  cp "$src/debian/copyright" "$site/licences/$name/debian-copyright"
done
mkdir -p "$site/licences/CLI11" "$site/licences/emscripten"
cp /usr/share/doc/libcli11-dev/copyright "$site/licences/CLI11/debian-copyright"
cp /usr/share/doc/emscripten/copyright "$site/licences/emscripten/debian-copyright"
(cd build/content && find . -type f ! -name camera.txt | sed 's|^\./||' | sort) > "$web/show-files.txt"
while read -r name; do
  mkdir -p "$site/show/$(dirname "$name")"
  cp "build/content/$name" "$site/show/$name"
done < "$web/show-files.txt"
python3 - "$site/show" "$web/show-files.txt" <<'PY'
import json, os, sys
show, names = sys.argv[1], open(sys.argv[2]).read().split()
files = [{"name": n, "size": os.path.getsize(os.path.join(show, n))} for n in names]
json.dump(files, open(os.path.join(show, "files.json"), "w"), indent=1)
PY
# The page's footer names the version (CMakeLists.txt's).
version=$(sed -n 's/^project(hollowmere VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
sed -i "s/HOLLOWMERE_VERSION/$version/g" "$site/index.html"
# The service worker's cache is named after the build: a new build's files replace the old.
build_id=$(cd "$site" && find . -type f ! -name sw.js | sort | xargs sha256sum | sha256sum | cut -c1-16)
sed -i "s/BUILD_ID/$build_id/" "$site/sw.js"
echo "web: site in $site"

if [ "${1:-}" = "--serve" ]; then
  echo "web: serving http://127.0.0.1:8000/ with the COOP and COEP headers: the threaded program (Ctrl+C ends)"
  exec python3 scripts/web-serve.py "$site" 8000 --isolated
fi
