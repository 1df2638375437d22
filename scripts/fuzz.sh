#!/bin/bash
# Fuzzes every target for SECONDS each (default 60), as many side by side as
# there are cores, and prints the inputs run and the findings of each.
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR] [TARGET...]   (BUILD_DIR: build-fuzz)
# With TARGETs, only those (script_run, top_ten, ...) run.
# A finding is saved in BUILD_DIR/findings/TARGET/ (emptied when the target
# starts again). Once the fault is mended, copy the input to
# fuzz/corpus/TARGET/regress-WHAT: ctest replays it for good. The status is 1
# when any target found something or did not run. scripts/test.sh (the CI)
# runs it for 30 seconds.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${2:-$root/build-fuzz}
[ $# -gt 2 ] && shift 2 || set --
case $seconds in *[!0-9]* | "") echo "usage: fuzz.sh [SECONDS] [BUILD_DIR] [TARGET...]" >&2; exit 64 ;; esac
"$root/scripts/install-deps.sh" build fuzz
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DROTAWORD_FUZZ=ON -DROTAWORD_TESTS=OFF -DROTAWORD_WINDOW=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
# The whole-program target, the slowest by far, last: with an odd number of
# targets it has a core to itself at the end.
targets=$(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//' | grep -vx script_run)
[ -x "$build/fuzz/fuzz_script_run" ] && targets="$targets script_run"
if [ $# -gt 0 ]; then
    for t in "$@"; do
        [ -x "$build/fuzz/fuzz_$t" ] || { echo "fuzz.sh: no target $t" >&2; exit 64; }
    done
    targets="$*"
fi

# One target: a working corpus grown from the saved one, its findings, its log.
fuzz_one() {
    t=$1
    rm -rf "$build/findings/$t"
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
    cp -n "$root/fuzz/corpus/$t"/* "$build/corpus/$t/" 2>/dev/null || true
    # Inputs of the whole-program script are longer; the rest stay small.
    maxlen=512
    [ "$t" = script_run ] && maxlen=2048
    ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_$t" "$build/corpus/$t" \
        -max_total_time="$seconds" -max_len=$maxlen -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
        >"$build/findings/$t.log" 2>&1 || true
}

jobs=$(nproc)
running=0
for t in $targets; do
    fuzz_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n 2>/dev/null || wait
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-14s %12s %9s\n' target runs findings
for t in $targets; do
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/findings/$t.log" |
        grep -o '[0-9]*$' | tail -n 1)
    found=$(find "$build/findings/$t" -type f | wc -l)
    printf '%-14s %12s %9s\n' "$t" "${runs:-?}" "$found"
    if [ "$found" -gt 0 ] || [ -z "$runs" ]; then
        status=1
        echo "  see $build/findings/$t.log" >&2
    fi
done
exit $status
