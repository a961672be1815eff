#!/bin/sh
# Builds the player and its tests with ASan and UBSan into build-asan/, runs the tests, and
# renders a second of every slot of the show. Then builds the player with ThreadSanitizer
# into build-tsan/ and renders half a second of every slot painted on 3 threads. The
# content generator is left out: the sanitized builds play build/content, which
# ./scripts/build.sh wrote.
set -eu
cd "$(dirname "$0")/.."
content="$PWD/build/content"
# -O1: the sanitizers find the same faults, and the build takes far less time than -O3.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DHOLLOWMERE_SANITIZE=ON -DHOLLOWMERE_CONTENT=OFF -DHOLLOWMERE_BENCHMARKS=OFF -DHOLLOWMERE_CONTENT_DIR="$content"
cmake --build build-asan -j"$(nproc)"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

slot_starts="0 21785 43570 87140 130710 174280 217850 261420 304990 348560"
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT  # also when a render fails
for slot_start in $slot_starts; do
  from=$((slot_start + 7261))
  ./build-asan/hollowmere --data "$content" --frames "$frames" --from "$from" --to $((from + 1000)) --every 5
done
echo "sanitized tests and show slices: no finding"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DHOLLOWMERE_TSAN=ON -DHOLLOWMERE_CONTENT=OFF -DHOLLOWMERE_BENCHMARKS=OFF -DHOLLOWMERE_CONTENT_DIR="$content"
cmake --build build-tsan -j"$(nproc)" --target hollowmere
for slot_start in $slot_starts; do
  from=$((slot_start + 7261))
  TSAN_OPTIONS=halt_on_error=1:exitcode=66 \
    ./build-tsan/hollowmere --data "$content" --threads 3 --bench --from "$from" --to $((from + 500)) >/dev/null
done
echo "show slices on 3 threads under ThreadSanitizer: no finding"
