#!/bin/sh
# Cross-builds the player, the content generator and the tests for arm64 Linux into
# build-arm64/ (Debian's aarch64-linux-gnu compilers, Debian's arm64 libraries through
# multiarch, cmake/aarch64-linux-gnu.cmake), runs the tests under qemu-user, and checks that
# the arm64 player's frames, painted on 3 threads, are the x86-64 player's on one: one
# second of every slot of the show, rendered by both from the x86-64 build's content and
# compared byte for byte.
#   ./scripts/arm64.sh [--content | --quick]
#   ./scripts/arm64.sh --build TARGET...
# --content also runs the arm64 generator under qemu and compares what it writes with
# build/content (several minutes; not part of the ordinary check). --quick leaves the
# generator and its tests out of the cross build (CI's choice: they take the longest to
# build and to run under emulation, and the x86-64 suites run them). --build only installs,
# configures and builds the targets named (scripts/package.sh --arm64 asks for the player).
set -eu
cd "$(dirname "$0")/.."
content="$PWD/build/content"

# Tests left out under emulation, where a program runs about ten times slower than natively:
# the whole-show digest (2 minutes natively; the portable x86-64 build runs it with the same
# arithmetic), the generator writing the whole content folder again (the --content check
# below does that job), and three content tests that bake whole scenes' maps (2 to 6 minutes
# each under qemu, measured; the x86-64 suite runs them).
slow_tests='PaintedOn/ShowDigest\.EveryFrameOfTheShowIsUnchanged/.*|ContentPacks\.MakingTheFolderAgainGivesTheSameBytes'
slow_tests="$slow_tests"'|Scene7Content\.TheCopiesMeetWithoutASeamInTheMaps|Scene9Content\.TheStoneStaysDimEnoughForTheGlowToDoubleIt'
slow_tests="$slow_tests"'|SceneAContent\.TheBakedMapsRunOnFromBayToBayAndFromSpanToSpan'
# One that tests the host rather than the player: under qemu-user a program missing from
# PATH shows as the spawned child's exit status 127, not as the spawn's error.
slow_tests="$slow_tests"'|VideoExportTest\.WithoutFfmpegSaysSoAndWritesNothing'

if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64  # install-deps.sh then updates the package lists
fi
./scripts/install-deps.sh g++-aarch64-linux-gnu qemu-user libc6:arm64 \
  libsdl2-dev:arm64 libsdl2-mixer-dev:arm64 libzip-dev:arm64 libdeflate-dev:arm64 \
  libpng-dev:arm64 libmp3lame-dev:arm64 libmpg123-dev:arm64 libgtest-dev:arm64

# The x86-64 player and the content both players play.
./scripts/build.sh show

generator=ON
if [ "${1:-}" = "--quick" ]; then
  generator=OFF
  # The installed-tree test installs the generator, the icon and the manual page, which
  # --quick leaves out.
  slow_tests="$slow_tests"'|Install\.InstalledPlayersFindTheirContent'
fi
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DHOLLOWMERE_BENCHMARKS=OFF -DHOLLOWMERE_CONTENT=$generator \
  -DHOLLOWMERE_WRITE_CONTENT=OFF -DHOLLOWMERE_CONTENT_DIR="$content"
if [ "${1:-}" = "--build" ]; then
  shift
  nice -n 5 cmake --build build-arm64 -j"$(nproc)" --target "$@"
  exit 0
fi
# What the tests need, and nothing else (no benchmarks, no content written). The installed-
# tree test installs the generator, the icon and the manual page, which the arm64 player
# renders and writes under qemu (CMAKE_CROSSCOMPILING_EMULATOR) as the x86-64 build's does
# natively.
replayers=$(cd tests/fuzz && for f in fuzz_*.cpp; do printf '%s_replay ' "${f%.cpp}"; done)
targets="hollowmere hollowmere_tests $replayers"
if [ $generator = ON ]; then targets="$targets hollowmere-content desktop_icon debian_documents"; fi
# shellcheck disable=SC2086
nice -n 5 cmake --build build-arm64 -j"$(nproc)" --target $targets

ctest_log=build-arm64/ctest.log
ctest --test-dir build-arm64 --output-on-failure -j"$(nproc)" --timeout 900 -E "^($slow_tests)\$" | tee "$ctest_log"
total=$(sed -nE 's/.*tests passed, [0-9]+ tests failed out of ([0-9]+).*/\1/p' "$ctest_log")
test_failures=$(sed -nE 's/.*tests passed, ([0-9]+) tests failed out of.*/\1/p' "$ctest_log")
passed=$((${total:-0} - ${test_failures:-0}))
failed=0
if [ -z "$total" ] || [ "$test_failures" -ne 0 ]; then failed=1; fi

# One second of every slot, from 7261 ms into it, by both players; then byte for byte.
frames=build-arm64/frame-check
rm -rf "$frames"
mkdir -p "$frames/x86-64" "$frames/arm64"
for slot_start in 0 21785 43570 87140 130710 174280 217850 261420 304990 348560; do
  from=$((slot_start + 7261))
  to=$((from + 1000))
  ./build/hollowmere --data "$content" --threads 1 --frames "$frames/x86-64" --from $from --to $to 2>/dev/null
  qemu-aarch64 build-arm64/hollowmere --data "$content" --threads 3 --frames "$frames/arm64" --from $from --to $to 2>/dev/null
done
compared=0 bytes=0 differ=0
for reference in "$frames"/x86-64/frame-*.png; do
  name=$(basename "$reference")
  compared=$((compared + 1))
  bytes=$((bytes + $(stat -c %s "$reference")))
  if ! cmp -s "$reference" "$frames/arm64/$name"; then
    echo "arm64: $name differs from the x86-64 player's"
    differ=$((differ + 1))
  fi
done
echo "arm64 frames: $compared frames ($bytes bytes) compared with the x86-64 player's, $differ differ"
if [ "$compared" -eq 0 ] || [ "$differ" -ne 0 ]; then failed=1; fi

if [ "${1:-}" = "--content" ]; then
  generated=build-arm64/content-check
  rm -rf "$generated"
  qemu-aarch64 build-arm64/hollowmere-content "$generated"
  if diff -r -q "$content" "$generated"; then
    echo "arm64 content: the arm64 generator writes the x86-64 generator's bytes"
  else
    echo "arm64 content: the files above differ from the x86-64 generator's"
    failed=1
  fi
fi

echo "arm64: $passed tests passed, ${test_failures:-?} failed under qemu; $compared frames compared, $differ differ"
# The whole check (not --quick) is what a release takes (scripts/release.sh).
if [ $failed -eq 0 ] && [ $generator = ON ]; then ./scripts/checked.sh record build-arm64; fi
exit $failed
