#!/bin/sh
# Installs the packages, then configures and builds hollowmere (Release) into build/: the
# targets named on the command line (scripts/play.sh asks for "show"), or everything.
#   ./scripts/build.sh [TARGET...]
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
if [ $# -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
