#!/bin/sh
# Builds the player, the default content, the icon and Debian's documents (packages
# included), then makes the Debian packages with CPack into build/packages/ (hollowmere for
# this machine, hollowmere-data for all) and the release folder's .tar.gz, and checks each
# .deb with lintian (any error or warning fails; the informational tags are shown). With
# --arm64, the same for arm64 Linux from the cross build (scripts/arm64.sh) into
# build-arm64/packages/: the arm64 player depending on Debian's arm64 runtime libraries,
# and the same hollowmere-data.
# Everything is dated scripts/source-date-epoch.sh's time (the commit's), names are sorted
# and owners are root, so the same commit gives the same bytes (scripts/reproduce.sh).
#   ./scripts/package.sh [--arm64]
set -eu
cd "$(dirname "$0")/.."
# What the build writes is readable by all, whatever the caller's umask (CPack keeps the
# folders' permissions as they are made), as dpkg-buildpackage does.
umask 022
# CPack's .deb: file finds the ELF files, dpkg-shlibdeps their libraries; lintian checks it.
./scripts/install-deps.sh file dpkg-dev lintian
targets="hollowmere desktop_icon debian_documents"
if [ "${1:-}" = "--arm64" ]; then
  build="build-arm64" processor=aarch64
  # shellcheck disable=SC2086
  ./scripts/arm64.sh --build $targets
else
  build="build" processor=x86_64
  # shellcheck disable=SC2086
  ./scripts/build.sh show $targets
fi
SOURCE_DATE_EPOCH=$(./scripts/source-date-epoch.sh)
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(hollowmere VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packages=$PWD/$build/packages
rm -rf "$packages"

# dpkg-shlibdeps finds the arm64 player's libraries among multiarch's arm64 ones.
cpack --config "$build/CPackConfig.cmake" -B "$packages"

# The release folder: the player (stripped), content/, README.md, LICENSE and the copyright
# file, as one folder in a .tar.gz with sorted names, root's, dated SOURCE_DATE_EPOCH, with
# permissions that do not depend on the umask and a gzip header without name or time.
name=hollowmere-$version-linux-$processor
staging=$packages/tarball
cmake --install "$build" --component release --prefix "$staging/$name" --strip >/dev/null
tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$SOURCE_DATE_EPOCH" --mode=u+w,go-w,a+rX -C "$staging" "$name" |
  gzip -9n >"$packages/$name.tar.gz"
rm -rf "$staging" "$packages/_CPack_Packages"

ls -l "$packages"/*.deb "$packages"/*.tar.gz
for deb in "$packages"/*.deb; do
  lintian -I --fail-on error,warning "$deb"
  echo "lintian: $(basename "$deb"): no error or warning"
done
