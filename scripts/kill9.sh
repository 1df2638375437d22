#!/bin/bash
# Kills changes to the puzzle file with SIGKILL at random moments, ROUNDS
# times (default 200), and checks after each that the file holds its old or
# its new content, never anything else, and that a leftover temporary file
# is never taken for data by the next change.
#   scripts/kill9.sh [ROUNDS] [BUILD_DIR]     (BUILD_DIR: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-200}
build=${2:-$root/build}
tool="$build/tools/puzzles/rotaword-puzzles"
[ -x "$tool" ] || "$root/scripts/build.sh" "$build" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# A long import, so that kills land in every part of it.
"$tool" export "$build/ROTAWORD.DAT" | sed 's/\t/\tNEW /' | cut -c1-60 >more.txt
torn=0
for ((i = 1; i <= rounds; i++)); do
    cp "$build/ROTAWORD.DAT" P.DAT
    old=$(sha1sum <P.DAT)
    "$tool" import more.txt P.DAT >/dev/null 2>&1 &
    pid=$!
    sleep "0.00$((RANDOM % 10))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    now=$(sha1sum <P.DAT)
    if [ "$now" != "$old" ]; then
        # Not the old file: it must be the whole new one.
        cp "$build/ROTAWORD.DAT" Q.DAT
        "$tool" import more.txt Q.DAT >/dev/null 2>&1 || true
        if [ "$now" != "$(sha1sum <Q.DAT)" ]; then
            echo "round $i: P.DAT is neither the old nor the new file" >&2
            torn=$((torn + 1))
        fi
    fi
    rm -f Q.DAT*
done
left=$(ls | grep -c '\.tmp' || true)
echo "kill9: $rounds rounds, $torn torn files, $left temporary files left for the next run to clear"
[ "$torn" -eq 0 ]
