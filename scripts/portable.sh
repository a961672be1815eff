#!/bin/sh
# Builds the portable form on this machine into build-portable/ (the software extended
# arithmetic that arm64 and the browser get, see src/common/extended.h, and the plain C++
# texel and fog helpers) and runs the whole test suite with it, the whole-show frame digest
# included: the same bytes in every frame as the ordinary build. It plays build/content,
# which ./scripts/build.sh wrote.
#   ./scripts/portable.sh [--bench]   # --bench: also both builds' --bench, one after the other
set -eu
cd "$(dirname "$0")/.."
content="$PWD/build/content"
cmake -S . -B build-portable -DCMAKE_BUILD_TYPE=Release -DHOLLOWMERE_PORTABLE=ON \
  -DHOLLOWMERE_CONTENT=OFF -DHOLLOWMERE_BENCHMARKS=OFF -DHOLLOWMERE_CONTENT_DIR="$content"
cmake --build build-portable -j"$(nproc)"
if [ "${1:-}" = "--bench" ]; then
  for build in build build-portable; do
    echo "== $build"
    "./$build/hollowmere" --data "$content" --bench
  done
  exit 0
fi
ctest --test-dir build-portable --output-on-failure -j"$(nproc)"
