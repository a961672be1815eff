#!/bin/sh
# Builds everything (packages included) and plays the show with the default content.
# Extra arguments go to the player, e.g. scripts/play.sh --window --scale 2
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/hollowmere "$@"
