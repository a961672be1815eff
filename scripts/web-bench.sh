#!/bin/sh
# The browser's single-thread program's ?bench in headless Chromium, unslowed and with the
# page's thread slowed RATE times as DevTools slows it (Lighthouse's mid-range phone: 4), one
# after the other, then the native player's --bench on one thread, on the site that
# scripts/web.sh built (built first when missing). --threaded benches the threaded program
# instead (the throttling slows the page's thread, not its workers). --profile DIR also
# writes each browser run's sampling profile there (a .cpuprofile for Chromium's DevTools)
# and prints its top functions: a site built with --profiling-funcs names the wasm's.
#   ./scripts/web-bench.sh [--rate RATE] [--threaded] [--profile DIR] [FROM TO]
set -eu
cd "$(dirname "$0")/.."
rate=4
threaded=
profile=
while [ $# -gt 0 ]; do
  case $1 in
    --rate) rate=$2; shift 2 ;;
    --threaded) threaded=--isolated; shift ;;
    --profile) profile=$2; shift 2 ;;
    *) break ;;
  esac
done
case $rate in
  ''|*[!0-9]*) echo "web-bench: --rate takes a whole number, not \"$rate\"" >&2; exit 2 ;;
esac
range=
native_range=
if [ $# -eq 2 ]; then
  case "$1$2" in
    ''|*[!0-9]*) echo "web-bench: FROM and TO are whole milliseconds" >&2; exit 2 ;;
  esac
  range="--from $1 --to $2"
  native_range="--from $1 --to $2"
elif [ $# -ne 0 ]; then
  echo "web-bench: usage: ./scripts/web-bench.sh [--rate RATE] [--threaded] [--profile DIR] [FROM TO]" >&2
  exit 2
fi
[ -f build-web/site/index.html ] || ./scripts/web.sh
export NODE_PATH=/usr/share/nodejs
node_dir=build-web/node
./scripts/web-driver.sh >/dev/null
cp tests/web/throttled_bench.mjs "$node_dir/"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# shellcheck disable=SC2086  # --isolated or nothing
python3 scripts/web-serve.py build-web/site "$port" $threaded --quiet &
server=$!
trap 'kill $server' EXIT
sleep 1
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for r in 1 "$rate"; do
  profile_option=
  if [ -n "$profile" ]; then
    mkdir -p "$profile"
    profile_option="--profile $profile/bench-rate-$r.cpuprofile"
  fi
  # shellcheck disable=SC2086  # options or nothing
  node "$node_dir/throttled_bench.mjs" "http://127.0.0.1:$port/" "$r" $profile_option $range
  echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
done
echo "native --bench --threads 1 (build/hollowmere):"
# shellcheck disable=SC2086  # the range is two options or none
build/hollowmere --data build/content --bench --threads 1 $native_range 2>/dev/null
