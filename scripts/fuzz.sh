#!/bin/sh
# Builds the libFuzzer targets with clang (ASan + UBSan) into build-fuzz/ and runs each for
# SECONDS (default 600), seeded from the kept regression inputs and the default content.
# Findings are written to build-fuzz/findings/<target>/; minimize one with
#   build-fuzz/<target> -minimize_crash=1 -runs=100000 <crash-file>
# and keep the result in tests/fuzz/regressions/<target>/, where the ordinary test run
# replays it.
#   ./scripts/fuzz.sh [SECONDS] [TARGET...]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=${*:-"fuzz_pack_archive fuzz_catalogue fuzz_sky_model fuzz_two_block_model fuzz_camera_path fuzz_palette_bitmap fuzz_scene_frames"}

./scripts/install-deps.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLLOWMERE_FUZZ=ON \
  -DHOLLOWMERE_TESTS=OFF -DHOLLOWMERE_BENCHMARKS=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build build-fuzz -j"$(nproc)" --target $targets

content=build/content
# Absolute paths: some targets work in a scratch folder of their own.
for target in $targets; do
  corpus=$PWD/build-fuzz/corpus/$target
  findings=$PWD/build-fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  cp tests/fuzz/regressions/$target/* "$corpus"/ 2>/dev/null || true
  case $target in
    fuzz_camera_path) cp $content/data/*.camera "$corpus"/ 2>/dev/null || true ;;
    fuzz_sky_model) head -c 20000 $content/data/sky.obj >"$corpus"/sky-head.obj 2>/dev/null || true ;;
    fuzz_two_block_model) cp $content/data/scene2add.obj "$corpus"/ 2>/dev/null || true ;;
    fuzz_palette_bitmap) head -c 2000 $content/demo.bmp >"$corpus"/demo-head.bmp 2>/dev/null || true ;;
  esac
  echo "== $target: $seconds s"
  build-fuzz/$target "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$findings/" -print_final_stats=1 2>build-fuzz/$target.log || true
  grep -E "stat::number_of_executed_units|SUMMARY" build-fuzz/$target.log || true
done
