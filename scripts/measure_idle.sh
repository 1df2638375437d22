#!/bin/sh
# Measures the windowed game while it waits for a key: the CPU it uses over
# 10 seconds at the first question, at the game's command wait and at the
# editor's main menu, and the time from start to the first frame.
#   scripts/measure_idle.sh [BUILD_DIR [SHOTS_DIR]]
# With SHOTS_DIR, a capture of the window at each measurement is kept there.
# Runs on a private Xvfb server (needs Xvfb and xdotool); the program's sound
# goes to SDL's dummy device unless SDL_AUDIODRIVER says otherwise.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shots=${2:-}
[ -z "$shots" ] || { mkdir -p "$shots" && shots=$(cd "$shots" && pwd); }
game="$build/rotaword"
probe="$build/tests/frontends/window/window_probe"
for f in "$game" "$probe"; do
    [ -x "$f" ] || { echo "measure_idle: $f is not built" >&2; exit 1; }
done
for p in Xvfb xdotool; do
    command -v "$p" >/dev/null || { echo "measure_idle: $p is not installed" >&2; exit 1; }
done
seconds=10
work=$(mktemp -d)
xpid="" gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A display number nobody uses.
n=$(( $$ % 500 + 300 ))
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$n"
tries=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "measure_idle: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cp "$build/ROTAWORD.DAT" "$work/ROTAWORD.DAT"

# Nanoseconds on the CPU, all threads of the game together.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ t += $1 } END { printf "%d", t }'; }
# CPU use of the game over the measuring time, in percent of one core.
measure() {
    [ -z "$shots" ] || "$probe" capture "$DISPLAY" ROTAWORD "$shots/$2.png"
    before=$(cpu_ns "$gpid")
    sleep "$seconds"
    after=$(cpu_ns "$gpid")
    awk -v a="$before" -v b="$after" -v s="$seconds" -v what="$1" \
        'BEGIN { printf "%-38s %5.2f %% of one core\n", what, 100 * (b - a) / 1e9 / s }'
}
start_game() {
    now=$(date +%s.%N)
    (cd "$work" && exec "$game" 2>"$work/stderr.txt") &
    gpid=$!
    first=$("$probe" first-frame "$DISPLAY" ROTAWORD 20 "$now")
    win=$(xdotool search --sync --name '^ROTAWORD$' | head -n 1)
    xdotool windowfocus --sync "$win" 2>/dev/null || true
}
keys() { xdotool key --delay 60 "$@"; }
stop_game() {
    kill "$gpid" 2>/dev/null || true
    wait "$gpid" 2>/dev/null || true
    gpid=""
}

start_game
printf '%-38s %5.3f s\n' "start to first frame" "$first"
sleep 2
measure "first question (text, cursor blinks)" question
keys n n 1
printf '%-38s %5.3f s\n' "key to screen (typing a name)" \
    "$("$probe" key-latency "$DISPLAY" ROTAWORD a)"
keys n n Return
sleep 12 # setting up, the opening spin and the deal
measure "game, waiting for a function key" game
stop_game

start_game
keys n y
sleep 2
measure "editor main menu" editor
stop_game
