#!/bin/sh
# Installs what is missing, builds, and starts the game in the per-user game
# folder, which gets the starter puzzles when it has none.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" runtime build
# The tests need packages of their own (scripts/test.sh installs them).
"$root/scripts/build.sh" "$root/build" -DROTAWORD_TESTS=OFF
games="${XDG_DATA_HOME:-$HOME/.local/share}/rotaword"
mkdir -p "$games"
[ -e "$games/ROTAWORD.DAT" ] || cp "$root/build/ROTAWORD.DAT" "$games/ROTAWORD.DAT"
cd "$games"
exec "$root/build/rotaword" "$@"
