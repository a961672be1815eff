#!/bin/sh
# Builds everything (packages included) and runs the tests; then the same tests and a second
# of every slot of the show again under ASan and UBSan.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
./scripts/sanitize.sh
./scripts/portable.sh
./scripts/windows.sh --check
./scripts/arm64.sh
./scripts/web-check.sh   # the browser build: its frames against the native ones, a live run (README, "Watch in a browser")
