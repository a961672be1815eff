#!/bin/sh
# Builds everything (packages included) and runs the tests; then the same tests and a second
# of every slot of the show again under ASan and UBSan, and half a second of every slot
# painted on 3 threads under ThreadSanitizer; the portable form's tests; and the
# other machines' builds with their checks: Windows under Wine, arm64 under qemu, the web
# page in headless Chromium. Each compares its frames with this machine's, byte for byte.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
# The test runs here leave no scratch file behind (scripts/scratch-check.sh). arm64.sh runs
# the same tests under qemu but installs packages first, whose tools' files are not ours to
# judge; the Windows and web checks keep their scratch in their build folders.
./scripts/scratch-check.sh ctest --test-dir build --output-on-failure -j"$(nproc)"
./scripts/checked.sh record build  # scripts/release.sh takes this build without testing it again
./scripts/scratch-check.sh ./scripts/sanitize.sh
./scripts/scratch-check.sh ./scripts/portable.sh
./scripts/windows.sh --check
./scripts/arm64.sh --quick
./scripts/web-check.sh
