#!/bin/sh
# Serves the browser build on this machine only, with Python's http.server.
#   scripts/serve-web.sh [PORT [FOLDER]]     (defaults: 8000, build-web/)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
dir=${2:-"$root/build-web"}
[ -f "$dir/index.html" ] || { echo "serve-web: no page in $dir; run scripts/build-web.sh first" >&2; exit 1; }
echo "ROTAWORD: http://localhost:$port/  (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
