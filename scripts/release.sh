#!/bin/sh
# Builds one release into build-release/hollowmere-VERSION/: the Debian packages
# hollowmere for amd64 and arm64 and hollowmere-data (all), the .tar.gz for Linux x86-64
# and arm64, the Windows zip, the web site as a zip for any static host, the README as
# README.txt, LICENSE, the third-party licences and SHA256SUMS; then lists the folder with
# sizes, and checks that the commit rebuilds to the same bytes (scripts/reproduce.sh, the
# x86-64 pieces from two clean clones, compared with each other and with this folder's).
# Every piece is dated with the commit's time (SOURCE_DATE_EPOCH).
# Each piece is checked as CI checks it: the x86-64 tests, the arm64 tests and frames under
# qemu (scripts/arm64.sh in full), the Windows checks under Wine, the browser checks in
# headless Chromium, and lintian on every .deb. A build whose checks already passed on
# this very commit (scripts/checked.sh: CI's, or an earlier release's) is rebuilt where
# anything changed but not checked again.
#   ./scripts/release.sh [--with-video] [--no-reproduce]
# --with-video also renders the whole show into the folder as hollowmere-VERSION.mp4
# (hollowmere --export, through ffmpeg; not part of SHA256SUMS' reproducible pieces).
# --no-reproduce leaves out the rebuild from two clones (40 minutes on a shared 2-core machine).
set -eu
cd "$(dirname "$0")/.."

video=no reproduce=yes
for option in "$@"; do
  case $option in
    --with-video) video=yes ;;
    --no-reproduce) reproduce=no ;;
    *) echo "usage: scripts/release.sh [--with-video] [--no-reproduce]" >&2; exit 2 ;;
  esac
done
SOURCE_DATE_EPOCH=$(./scripts/source-date-epoch.sh)
export SOURCE_DATE_EPOCH

version=$(sed -n 's/^project(hollowmere VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
release=$PWD/build-release/hollowmere-$version
if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
  echo "release: the work tree has changes, so every piece is checked again"
fi

# checked FOLDER: whether FOLDER's checks passed on the current commit (then says so).
checked() {
  if ./scripts/checked.sh matches "$1"; then
    echo "release: $1 was checked on this commit; not checking it again"
    return 0
  fi
  return 1
}

# Linux x86-64: the tests, then the packages (scripts/package.sh runs lintian).
if ! checked build; then
  ./scripts/build.sh
  ctest --test-dir build --output-on-failure -j"$(nproc)"
  ./scripts/checked.sh record build
fi
./scripts/package.sh

# Linux arm64: the whole cross check, the installed tree included, then the packages.
checked build-arm64 || ./scripts/arm64.sh
./scripts/package.sh --arm64

# Windows: the zip, checked under Wine.
if checked build-windows; then ./scripts/windows.sh; else ./scripts/windows.sh --check; fi

# The browser: the site, checked in headless Chromium.
if checked build-web; then ./scripts/web.sh; else ./scripts/web-check.sh; fi

rm -rf "$release"
mkdir -p "$release/licences"
# Both builds make the same hollowmere-data package: the release has one.
data_deb=hollowmere-data_"$version"_all.deb
if ! cmp -s build/packages/"$data_deb" build-arm64/packages/"$data_deb"; then
  echo "release: the x86-64 and arm64 builds' $data_deb differ" >&2
  exit 1
fi
cp build/packages/hollowmere_"$version"_amd64.deb build/packages/"$data_deb" \
  build/packages/hollowmere-"$version"-linux-x86_64.tar.gz \
  build-arm64/packages/hollowmere_"$version"_arm64.deb build-arm64/packages/hollowmere-"$version"-linux-aarch64.tar.gz \
  build-windows/packages/hollowmere-"$version"-windows-x86_64.zip "$release/"

# The site in one folder of the zip.
web_name=hollowmere-$version-web
staging=build-release/staging
rm -rf "$staging"
mkdir -p "$staging"
cp -r build-web/site "$staging/$web_name"
./scripts/zip-folder.sh "$staging/$web_name" "$release/$web_name.zip"
rm -rf "$staging"

cp README.md "$release/README.txt"
cp LICENSE "$release/LICENSE"
# The copyright file of the Linux packages (the player, the fonts in its content, CLI11),
# and the Windows zip's licences: those of the libraries built into hollowmere.exe, which
# include the web build's (zlib, libdeflate, libzip).
cp packaging/copyright "$release/licences/copyright"
cp -r build-windows/packages/hollowmere-"$version"-windows-x86_64/licences/. "$release/licences/"

if [ "$video" = yes ]; then
  build/hollowmere --data build/content --export "$release/hollowmere-$version.mp4"
fi

(cd "$release" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs sha256sum) >"$release.sums"
mv "$release.sums" "$release/SHA256SUMS"
echo "release: $release"
(cd "$release" && find . -type f -printf '%P %s\n' | sort | awk '
  /^licences\// { licence_files++; licence_bytes += $2; next }
  { printf "  %-46s %12d bytes %9.1f MiB\n", $1, $2, $2 / 1048576 }
  END { printf "  %-46s %12d bytes %9.1f MiB\n", "licences/ (" licence_files " files)", licence_bytes, licence_bytes / 1048576 }')

# The commit rebuilt twice from clean clones; both must give this folder's x86-64 pieces.
if [ "$reproduce" = yes ]; then
  ./scripts/reproduce.sh
  if [ -n "$(git status --porcelain)" ]; then
    echo "release: the work tree has changes: its pieces are not compared with the commit's rebuilds"
  elif grep -v -x -F -f "$release/SHA256SUMS" build-reproduce/first.SHA256SUMS; then
    echo "release: the files above were built differently in the release folder" >&2
    exit 1
  else
    echo "release: the release folder's x86-64 pieces are the rebuilds' bytes"
  fi
fi
