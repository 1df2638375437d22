#!/bin/sh
# The headless runner's exit status at the edges of its input and output.
#   headless_cli_check.sh ROTAWORD PUZZLES.DAT RUN_DIR
set -u
rotaword=$1 puzzles=$2 run=$3
rm -rf "$run" && mkdir -p "$run" || exit 1
failed=0
# expect STATUS TEXT -- ARGS: the run ends with STATUS and says TEXT on standard error.
expect() {
    want=$1 text=$2
    shift 3
    timeout 60 "$rotaword" --headless --data-dir "$run" "$@" >"$run/out.txt" 2>"$run/err.txt"
    got=$?
    if [ "$got" -ne "$want" ] || ! grep -qF -- "$text" "$run/err.txt"; then
        echo "FAIL: $* -> status $got (want $want), stderr:" >&2
        cat "$run/err.txt" >&2
        failed=1
    fi
}

printf 'key N N 1\ntype SOLO\nkey Enter\nwait 5\n' >"$run/play.script"
printf 'wait inf\n' >"$run/inf.script"
mkdir "$run/folder"

expect 2 "it is a folder" -- --script "$run/folder"
expect 2 "No such file" -- --script "$run/missing.script"
expect 2 "inf.script:1: expected seconds from 0 to 86400: wait inf" -- --script "$run/inf.script"
if [ "$(id -u)" -ne 0 ]; then
    cp "$run/play.script" "$run/locked.script" && chmod 000 "$run/locked.script"
    expect 2 "Permission denied" -- --script "$run/locked.script"
fi

# The program's sounds cannot be logged: an error, not silence.
cp "$puzzles" "$run/ROTAWORD.DAT"
expect 1 "cannot write the audio log /dev/full" -- --script "$run/play.script" --audio-log /dev/full

# A program that fails on a file, with the script running on to its end.
rm "$run/ROTAWORD.DAT" && mkdir "$run/ROTAWORD.DAT"
expect 1 "the program ended with status 1" -- --script "$run/play.script"
# Each thing that is not a puzzle file is named for what it is.
grep -q "ROTAWORD.DAT is a folder, not a puzzle file." "$run/err.txt" ||
    { echo "FAIL: folder" >&2; failed=1; }
rmdir "$run/ROTAWORD.DAT" && ln -s nowhere/ROTAWORD.DAT "$run/ROTAWORD.DAT"
expect 1 "ROTAWORD.DAT is a link to a file that does not exist." -- --script "$run/play.script"
rm "$run/ROTAWORD.DAT" && mkfifo "$run/ROTAWORD.DAT"
expect 1 "ROTAWORD.DAT is not a plain file (a pipe or a device)." -- --script "$run/play.script"
rm "$run/ROTAWORD.DAT"
[ ! -e "$run/nowhere" ] || { echo "FAIL: a file was made through a dangling link" >&2; failed=1; }
exit $failed
