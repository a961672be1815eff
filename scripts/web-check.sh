#!/bin/sh
# Builds the browser site (scripts/web.sh) and checks both its programs in three browsers,
# Debian's Chromium and Firefox ESR headless and WebKitGTK (Safari's engine) on a virtual
# display, the site served plainly (the page runs the
# single-thread program) and with the COOP and COEP headers (the threaded one): which program
# the page runs, the ?from=&to= picture of a point in every slot against the native
# player's frames (0 pixels may differ), a live run of 20 s (frames every 40 ms, no console
# error, Esc), a ?bench of a range; and once in each browser: the title card on a phone, the
# title card's line for a show file missing on the server; in Chromium and WebKit: a live
# run from a #t= link (its first frame, the music, the address on pause, a seek on the
# control bar to a slot's mark, a hidden tab); and once in Chromium: an iPhone's page
# upright and turned (chapters, no full screen API), a browser without wasm's vectors, the
# plain host's first visit (Play at once: no reload, one thread; left alone: reloaded once
# onto the threaded build) and a second visit
# offline (the service worker). Ends with "web: N passed, M failed" and exits non-zero on
# any failure.
#   ./scripts/web-check.sh [--bench [FROM TO]]
# --bench: also the ?bench table of the whole show (or of FROM..TO ms) of both programs in
# each of the three browsers, followed by the native --bench of the same
# range on the same machine on one thread and on as many as the threaded program used; the
# single-thread program also with the CPU slowed 4 times in Chromium (scripts/web-bench.sh).
set -eu
cd "$(dirname "$0")/.."
bench=
native_range=
if [ "${1:-}" = --bench ]; then
  bench=--bench
  if [ $# -ge 3 ]; then
    export HOLLOWMERE_BENCH_RANGE="&from=$2&to=$3"
    native_range="--from $2 --to $3"
  fi
fi
./scripts/web.sh
export NODE_PATH=/usr/share/nodejs
web=build-web
node_dir=$web/node
./scripts/web-driver.sh  # the test driver, puppeteer-core
cp tests/web/web_checks.mjs tests/web/webdriver.mjs "$node_dir/"

# The native frames to compare with: one second into every slot.
reference=$web/reference
rm -rf "$reference"
mkdir -p "$reference"
[ -x build/hollowmere ] || { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null && nice -n 5 cmake --build build -j"$(nproc)" --target hollowmere; }
for start in 0 21785 43570 87140 130710 174280 217850 261420 304990 348560; do
  build/hollowmere --data build/content --frames "$reference" --from "$start" --to $((start + 1000)) 2>/dev/null
done
# And every frame's, hashed slot by slot, as the whole-show digest test holds them.
cp tests/data/show_digests.txt "$reference/"

# The site, and a copy of it with a show file missing, on a port of their own.
broken=$web/site-missing-file
rm -rf "$broken"
cp -r "$web/site" "$broken"
rm "$broken/show/data/scene7.camera"
# Two servers of build-web/: plain, and with the headers that let the page share memory.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
port=$(free_port)
isolated_port=$(free_port)
python3 scripts/web-serve.py "$web" "$port" --quiet &
server=$!
python3 scripts/web-serve.py "$web" "$isolated_port" --isolated --quiet &
isolated_server=$!
trap 'kill $server $isolated_server' EXIT
sleep 1
status=0
# WebKitGTK's MiniBrowser needs a display: a virtual one of its own (-a: a free number).
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" node "$node_dir/web_checks.mjs" "http://127.0.0.1:$port/site/" "http://127.0.0.1:$isolated_port/site/" \
  "$reference" "http://127.0.0.1:$port/site-missing-file/" $bench || status=$?
if [ -n "$bench" ]; then
  # The single-thread program slowed 4 times as DevTools slows a page (a mid-range phone).
  cp tests/web/throttled_bench.mjs "$node_dir/"
  # shellcheck disable=SC2086  # the range is two options or none
  node "$node_dir/throttled_bench.mjs" "http://127.0.0.1:$port/site/" 4 $native_range || status=$?
  # The native player on one thread, then on as many as the threaded program paints on.
  cores=$(nproc)
  for n in 1 $((cores < 4 ? cores : 4)); do
    echo "native --bench --threads $n (build/hollowmere):"
    # shellcheck disable=SC2086  # the range is two options or none
    build/hollowmere --data build/content --bench --threads "$n" $native_range 2>/dev/null
  done
fi
[ "$status" -ne 0 ] || ./scripts/checked.sh record "$web"
exit $status
