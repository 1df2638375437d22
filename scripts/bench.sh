#!/bin/sh
# Measures what the windowed game costs while it waits, how fast it answers a
# key, draws and sounds, side by side with a reference: a minimal SDL program
# (built here from the source below) that sleeps in SDL_WaitEvent, and a
# variant that blinks a cell at the text cursor's rate, the fair reference
# for the waits that blink the cursor. Prints a Markdown table.
#   scripts/bench.sh [BUILD_DIR [SECONDS]]     (defaults: build/, 10 s a wait)
# Runs on a private Xvfb server; the game's sound goes to SDL's dummy device
# (its disk device for the continuity check). Needs a build with the tests
# (bench_probe, window_probe, rotaword_bench), Xvfb, xdotool, a C compiler
# and SDL2's pkg-config file: scripts/install-deps.sh installs them.
# The game plays in a scratch data folder; nothing of the player's is read.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
game="$build/rotaword"
wprobe="$build/tests/frontends/window/window_probe"
bprobe="$build/tests/frontends/window/bench_probe"
benchmarks="$build/tests/rotaword_bench"
window_bench="$build/tests/frontends/window/rotaword_window_bench"
say() { echo "bench: $*" >&2; }
for f in "$game" "$wprobe" "$bprobe"; do
    [ -x "$f" ] || { say "$f is not built (build with the tests; install-deps.sh test installs libxtst-dev and libxdamage-dev)"; exit 1; }
done
for p in Xvfb xdotool pkg-config; do
    command -v "$p" >/dev/null || { say "$p is not installed (scripts/install-deps.sh)"; exit 1; }
done
cc=$(command -v cc || command -v c++ || true)
[ -n "$cc" ] || { say "no C compiler (cc or c++)"; exit 1; }

# ---- the reference program ------------------------------------------------
out="$build/bench"
mkdir -p "$out"
cat >"$out/reference.c" <<'EOF'
/* The least an SDL program can do while it waits for a key: a window
   repainted on each key, asleep in SDL_WaitEvent; with "blink", a cell
   that blinks at the text cursor's rate (16/60 s a phase), only that
   cell sent to the server. Software frames, as the game's. */
#include <SDL.h>
int main(int argc, char **argv) {
    const int blink = argc > 1 && SDL_strcmp(argv[1], "blink") == 0;
    const Uint32 phase_ms = 16000 / 60;
    Uint32 colour = 0x0000aa, on = 0;
    SDL_Rect cell = {8, 8, 8, 14};
    SDL_Event e;
    int all = 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    SDL_Window *w = SDL_CreateWindow("REFERENCE", SDL_WINDOWPOS_UNDEFINED,
                                     SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
    for (;;) {
        SDL_Surface *s = SDL_GetWindowSurface(w);
        if (all) SDL_FillRect(s, NULL, colour);
        SDL_FillRect(s, &cell, on ? 0xaaaaaa : colour);
        if (all) SDL_UpdateWindowSurface(w); else SDL_UpdateWindowSurfaceRects(w, &cell, 1);
        all = 0;
        if (blink ? !SDL_WaitEventTimeout(&e, phase_ms - SDL_GetTicks() % phase_ms)
                  : !SDL_WaitEvent(&e)) { on = !on; continue; }
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_KEYDOWN) { colour ^= 0x00aa00; all = 1; }
    }
    SDL_Quit();
    return 0;
}
EOF
# shellcheck disable=SC2046 # pkg-config gives several words on purpose
"$cc" -O2 -o "$out/reference" "$out/reference.c" $(pkg-config --cflags --libs sdl2) || {
    say "the reference program did not build (libsdl2-dev?)"; exit 1; }

# ---- a private X server ---------------------------------------------------
work=$(mktemp -d)
xpid="" pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
n=$(( $$ % 500 + 300 ))
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$n"
tries=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { say "Xvfb did not start"; exit 1; }
    sleep 0.1
done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
mkdir -p "$work/data"
cp "$build/ROTAWORD.DAT" "$work/data/ROTAWORD.DAT"

# ---- what a process costs -------------------------------------------------
# Nanoseconds on the CPU, all threads together.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%d", t }'; }
# Times a thread went to sleep (each one a wake-up later).
sleeps() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$2/status" 2>/dev/null || echo 0; }
# The sound device's thread, if the process has one.
audio_tid() {
    for t in /proc/"$1"/task/*; do
        case $(cat "$t/comm" 2>/dev/null) in SDLAudio*) basename "$t"; return ;; esac
    done
}
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# Measures process $pid for $1 seconds; sets cpu (% of one core), wake
# (main thread wake-ups a second) and audio_wake (the sound thread's, or -).
measure() {
    at=$(audio_tid "$pid")
    c0=$(cpu_ns "$pid") w0=$(sleeps "$pid" "$pid")
    a0=0
    [ -z "$at" ] || a0=$(sleeps "$pid" "$at")
    sleep "$1"
    c1=$(cpu_ns "$pid") w1=$(sleeps "$pid" "$pid")
    a1=0
    [ -z "$at" ] || a1=$(sleeps "$pid" "$at")
    cpu=$(awk -v a="$c0" -v b="$c1" -v s="$1" 'BEGIN { printf "%.3f", 100 * (b - a) / 1e9 / s }')
    wake=$(awk -v a="$w0" -v b="$w1" -v s="$1" 'BEGIN { printf "%.1f", (b - a) / s }')
    audio_wake=-
    [ -z "$at" ] || audio_wake=$(awk -v a="$a0" -v b="$a1" -v s="$1" 'BEGIN { printf "%.1f", (b - a) / s }')
}

# Starts a program (its words as arguments) in the scratch folder and waits
# for its window TITLE's first frame; sets pid, first (seconds) and win.
start() {
    title=$1
    shift
    now=$(date +%s.%N)
    (cd "$work" && exec "$@" 2>>"$work/stderr.txt") &
    pid=$!
    first=$("$wprobe" first-frame "$DISPLAY" "$title" 20 "$now")
    win=$(xdotool search --sync --name "^$title\$" | head -n 1)
    xdotool windowfocus --sync "$win" 2>/dev/null || true
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}
keys() { xdotool key --delay 80 "$@"; }
# Key to frame over 20 presses of KEY: sets k2f to "min / median / max ms".
key_to_frame() {
    k2f=$("$bprobe" key-to-frame "$DISPLAY" "$win" "$1" 20 | tail -n 1 |
        awk '{ printf "%s / %s / %s ms", $1, $2, $3 }')
    [ -n "$k2f" ] || k2f="failed"
}

rows=""
row() { rows="$rows$(printf '| %s | %s | %s | %s |' "$1" "$2" "$3" "$4")
"; }
fig() { printf '%s %% CPU, %s wake-ups/s' "$1" "$2"; }
# Whether a wait met its target: at most 0.1 % of a core, 5 wake-ups a second.
wait_target() {
    awk -v c="$1" -v w="$2" 'BEGIN { print (c <= 0.1 && w <= 5) ? "yes" : "**no**" }'
}

# ---- the reference, plain and blinking --------------------------------------
say "reference program"
start REFERENCE "$out/reference"
ref_first=$first
sleep 2
measure "$seconds"
ref_cpu=$cpu ref_wake=$wake ref_rss=$(rss_mb "$pid")
key_to_frame F4
ref_k2f=$k2f
stop
start REFERENCE "$out/reference" blink
sleep 2
measure "$seconds"
refb_cpu=$cpu refb_wake=$wake
stop

# ---- the game ---------------------------------------------------------------
say "game: first question"
start ROTAWORD "$game" --data-dir "$work/data"
game_first=$first
sleep 2
measure "$seconds"
row "first question (cursor blinks)" "$(fig "$cpu" "$wake")" "$(fig "$refb_cpu" "$refb_wake") (blinking)" "$(wait_target "$cpu" "$wake")"
keys n n 1 a n n Return
say "game: setting up, the opening spin and the deal"
sleep 12
say "game: waiting for a function key"
measure "$seconds"
row "function-key wait" "$(fig "$cpu" "$wake")" "$(fig "$ref_cpu" "$ref_wake")" "$(wait_target "$cpu" "$wake")"
silence=$audio_wake
game_rss=$(rss_mb "$pid")
say "game: key to frame (F4, the sound label)"
key_to_frame F4
game_k2f=$k2f
# The spin may stop on a wedge that asks for no letter: spin again until
# the countdown wakes the program.
say "game: letter prompt"
prompt=no
for try in 1 2 3 4 5; do
    keys F1
    sleep 2.5
    measure 1.5
    if awk -v w="$wake" 'BEGIN { exit !(w >= 0.6) }'; then prompt=yes; break; fi
done
if [ $prompt = yes ]; then
    measure "$(awk -v s="$seconds" 'BEGIN { print (s > 9 ? 9 : s) }')"
    row "letter prompt (countdown)" "$(fig "$cpu" "$wake")" "$(fig "$ref_cpu" "$ref_wake")" "$(wait_target "$cpu" "$wake")"
else
    row "letter prompt (countdown)" "not reached (five spins without a letter prompt)" "" "?"
fi
stop

say "game: editor main menu"
start ROTAWORD "$game" --data-dir "$work/data"
keys n y
sleep 2
measure "$seconds"
row "editor main menu (cursor blinks)" "$(fig "$cpu" "$wake")" "$(fig "$refb_cpu" "$refb_wake") (blinking)" "$(wait_target "$cpu" "$wake")"
stop

row "sound thread wake-ups in silence" "$silence a second ($SDL_AUDIODRIVER driver)" "no sound device" \
    "$(awk -v a="$silence" 'BEGIN { print (a == "-" || a > 0) ? "**no**" : "yes" }')"
row "key to frame, min / median / max of 20" "$game_k2f" "$ref_k2f" \
    "$(echo "$game_k2f" | awk '{ print (NF == 6 && $5 <= 16.7) ? "yes" : "**no**" }')"

# ---- sound --------------------------------------------------------------------
say "sound"
latency=$("$bprobe" audio | sed -n 's/.*worst latency \([0-9.]*\) ms.*/\1/p')
row "worst cue-to-device latency (from the obtained buffer)" "$latency ms" "-" \
    "$(awk -v l="$latency" 'BEGIN { print (l != "" && l <= 20) ? "yes" : "**no**" }')"
if SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/disk.raw" "$bprobe" audio 40 >"$work/audio.txt" 2>/dev/null; then
    met=yes
else
    met="**no**"
fi
continuity=$(tail -n 1 "$work/audio.txt")
row "sample stream through SDL's disk driver" "${continuity:-the check failed}" "-" "$met"

# ---- drawing ------------------------------------------------------------------
# The median CPU time of 5 runs of a Google Benchmark, in milliseconds.
median_ms() {
    "$1" --benchmark_filter="^$2\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="\"$2_median\"" '$1 == name {
            t = $4; u = $5; gsub(/"/, "", u)
            if (u == "us") t /= 1000; else if (u == "ns") t /= 1e6; else if (u == "s") t *= 1000
            printf "%.3f", t }'
}
say "benchmarks"
if [ -x "$window_bench" ]; then
    steps=""
    for s in 1 2 3; do
        t=$(median_ms "$window_bench" "paletteStepInTheWindow/$s")
        steps="$steps${steps:+ / }${t:-?}"
        worst=$t
    done
    row "palette step in the window, scale 1 / 2 / 3" "$steps ms" "-" \
        "$(awk -v t="$worst" 'BEGIN { print (t != "" && t <= 1) ? "yes" : "**no**" }')"
else
    row "palette step in the window" "not measured ($window_bench is not built)" "-" "?"
fi
if [ -x "$benchmarks" ]; then
    t=$(median_ms "$benchmarks" drawWholeGameScreen)
    row "whole game screen drawn (CPU)" "$t ms" "-" \
        "$(awk -v t="$t" 'BEGIN { print (t != "" && t <= 1.3) ? "yes" : "**no**" }')"
else
    row "whole game screen drawn" "not measured ($benchmarks is not built: libbenchmark-dev)" "-" "?"
fi
row "start to first frame" "$game_first s" "$ref_first s" "-"
row "resident memory at a wait" "$game_rss MB" "$ref_rss MB" "-"

cpus=$(nproc)
load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "Measured $(date -u +'%Y-%m-%d %H:%M UTC') on $cpus cores (load average $load), $seconds s a wait, under Xvfb."
echo
echo "| What | ROTAWORD | Reference | Target met |"
echo "|---|---|---|---|"
printf '%s' "$rows"
