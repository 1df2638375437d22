#!/bin/sh
# Measures the browser build in headless Chromium: wasm size, time to the
# first frame, and the CPU the page uses while the game waits for a key.
#   scripts/measure-web.sh [WEB_DIR [SECONDS]]      (defaults: build-web/, 10)
# Needs Chromium and the browser tests' npm packages (scripts/install-deps.sh).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
web=$(cd "${1:-$root/build-web}" && pwd)
[ -f "$web/rotaword.wasm" ] || { echo "measure-web: no build in $web; run scripts/build-web.sh" >&2; exit 1; }
cd "$root/tests/frontends/browser"
exec node measure.js "$web" "${2:-10}"
