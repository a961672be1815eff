#!/bin/sh
# Installs the browser checks' driver (scripts/web-check.sh) into build-web/node/:
# puppeteer-core from npm, which drives Debian's Chromium and Firefox ESR (it downloads no
# browser; Debian's firefox-esr is installed here, chromium by scripts/web.sh), and the
# third browser, WebKitGTK, with its WebDriver (webkit2gtk-driver: WebKitWebDriver and
# MiniBrowser) and the virtual display it needs (xvfb, whose xvfb-run takes xauth). npm ci
# installs exactly the versions of tests/web/package-lock.json, checks every download against
# its checksum there and runs no package's install scripts; it runs again only when the lock
# file changes. node and npm come from Debian when missing (ca-certificates lets npm reach
# its registry over TLS).
#   ./scripts/web-driver.sh
set -eu
cd "$(dirname "$0")/.."
node_dir=build-web/node

./scripts/install-deps.sh nodejs ca-certificates firefox-esr
./scripts/install-deps.sh webkit2gtk-driver xvfb xauth
# A node that carries its own npm (NodeSource's package provides and conflicts with Debian's
# npm) keeps it.
command -v npm >/dev/null || ./scripts/install-deps.sh npm

if ! cmp -s tests/web/package-lock.json "$node_dir/installed-package-lock.json"; then
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  npm ci --prefix "$node_dir" --ignore-scripts --no-audit --no-fund --silent
  cp tests/web/package-lock.json "$node_dir/installed-package-lock.json"
fi
echo "web-driver: puppeteer-core $(sed -n 's/^  "version": "\(.*\)",$/\1/p' "$node_dir/node_modules/puppeteer-core/package.json") in $node_dir"
