#!/bin/sh
# Installs what is missing, builds, and starts the game. The program plays in
# the player's data folder ($XDG_DATA_HOME/rotaword) and gives it the starter
# puzzles on the first start.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" runtime build
# The tests need packages of their own (scripts/test.sh installs them).
"$root/scripts/build.sh" "$root/build" -DROTAWORD_TESTS=OFF
exec "$root/build/rotaword" "$@"
