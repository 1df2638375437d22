#!/bin/sh
# The headless runner's exit status at the edges of its input and output.
#   headless_cli_check.sh ROTAWORD PUZZLES.DAT RUN_DIR
set -u
rotaword=$1 puzzles=$2 run=$3
rm -rf "$run" && mkdir -p "$run" && cd "$run" || exit 1
failed=0
# expect STATUS TEXT -- ARGS: the run ends with STATUS and says TEXT on standard error.
expect() {
    want=$1 text=$2
    shift 3
    timeout 60 "$rotaword" --headless "$@" >out.txt 2>err.txt
    got=$?
    if [ "$got" -ne "$want" ] || ! grep -qF -- "$text" err.txt; then
        echo "FAIL: $* -> status $got (want $want), stderr:" >&2
        cat err.txt >&2
        failed=1
    fi
}

printf 'key N N 1\ntype SOLO\nkey Enter\nwait 5\n' >play.script
printf 'wait inf\n' >inf.script
mkdir folder

expect 2 "it is a folder" -- --script folder
expect 2 "No such file" -- --script missing.script
expect 2 "inf.script:1: expected seconds from 0 to 86400: wait inf" -- --script inf.script
if [ "$(id -u)" -ne 0 ]; then
    cp play.script locked.script && chmod 000 locked.script
    expect 2 "Permission denied" -- --script locked.script
fi

# The program's sounds cannot be logged: an error, not silence.
cp "$puzzles" ROTAWORD.DAT
expect 1 "cannot write the audio log /dev/full" -- --script play.script --audio-log /dev/full

# A program that fails on a file, with the script running on to its end.
rm ROTAWORD.DAT && mkdir ROTAWORD.DAT
expect 1 "the program ended with status 1" -- --script play.script
exit $failed
