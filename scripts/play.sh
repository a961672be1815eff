#!/bin/sh
# Builds what playing needs (packages included): the player and the default content, no
# tests or benchmarks; then plays the show.
# Extra arguments go to the player, e.g. scripts/play.sh --window --scale 2
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh show
exec ./build/hollowmere "$@"
