#!/bin/sh
# Builds everything (packages included) and runs the tests.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
