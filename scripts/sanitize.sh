#!/bin/sh
# Builds the player and its tests with ASan and UBSan into build-asan/, runs the tests, and
# renders a second of every slot of the show. The content generator is left out: the
# sanitized build plays build/content, which ./scripts/build.sh wrote.
set -eu
cd "$(dirname "$0")/.."
content="$PWD/build/content"
# -O1: the sanitizers find the same faults, and the build takes far less time than -O3.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DHOLLOWMERE_SANITIZE=ON -DHOLLOWMERE_CONTENT=OFF -DHOLLOWMERE_BENCHMARKS=OFF -DHOLLOWMERE_CONTENT_DIR="$content"
cmake --build build-asan -j"$(nproc)"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

frames=$(mktemp -d)
for slot_start in 0 21785 43570 87140 130710 174280 217850 261420 304990 348560; do
  from=$((slot_start + 7261))
  ./build-asan/hollowmere --data "$content" --frames "$frames" --from "$from" --to $((from + 1000)) --every 5
done
rm -rf "$frames"
echo "sanitized tests and show slices: no finding"
