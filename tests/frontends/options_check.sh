#!/bin/sh
# The command line: each option as "--name VALUE" or "--name=VALUE", names in
# full, and the usage status (64) with a one-line reason for anything else.
#   options_check.sh ROTAWORD PUZZLES.DAT RUN_DIR
set -u
rotaword=$1 puzzles=$2 run=$3
rm -rf "$run" && mkdir -p "$run/games" || exit 1
cp "$puzzles" "$run/games/ROTAWORD.DAT" || exit 1
printf 'key N N 1\ntype SOLO\nkey Enter\nuntil "Used Letters:"\n' >"$run/play.script"
printf 'key N N 1\ntype SOLO\nkey Enter\nwait 10\nexpect-exit 1\n' >"$run/empty.script"
failed=0
# expect STATUS FIRST_LINE_OF_STDERR -- ARGS
expect() {
    want=$1 line=$2
    shift 3
    timeout 60 "$rotaword" "$@" >"$run/out.txt" 2>"$run/err.txt"
    got=$?
    first=$(head -n 1 "$run/err.txt")
    if [ "$got" -ne "$want" ] || [ "$first" != "$line" ]; then
        echo "FAIL: $* -> status $got (want $want), first line \"$first\" (want \"$line\")" >&2
        failed=1
    fi
}
s=$run/play.script d=$run/games

# Both spellings of a value, and the game really uses the folder named.
expect 0 "" -- --headless --script "$s" --data-dir "$d"
expect 0 "" -- --headless --script="$s" --data-dir="$d" --audio-log="$run/a.log" --scale=2
[ -s "$run/a.log" ] || { echo "FAIL: --audio-log=FILE wrote nothing" >&2; failed=1; }
expect 0 "" -- --headless --script "$s" --data-dir "$d/"

expect 64 "rotaword: unknown option --bogus" -- --bogus
expect 64 "rotaword: unknown option stray" -- --headless --script "$s" stray
expect 64 "rotaword: unknown option -x" -- -x
expect 64 "rotaword: unknown option --" -- --headless --script "$s" --
expect 64 "rotaword: unknown option --scr=$s" -- --headless --scr="$s"
expect 64 "rotaword: unknown option --help=x" -- --help=x
expect 64 "rotaword: unknown option --terminal=blue" -- --terminal=blue
expect 64 "rotaword: --scale takes 1 to 8" -- --scale=9
expect 64 "rotaword: --scale takes 1 to 8" -- --scale 2x
expect 64 "rotaword: --scale needs a number" -- --scale
expect 64 "rotaword: --script needs a file" -- --headless --script
expect 64 "rotaword: --audio-log needs a file" -- --audio-log
expect 64 "rotaword: --data-dir needs a folder" -- --data-dir
expect 64 "rotaword: --headless needs --script FILE" -- --headless
expect 64 "rotaword: --script and --audio-log need --headless" -- --script "$s"
expect 64 "rotaword: --headless and --terminal exclude each other" -- --headless --terminal --script "$s"
# The first word decides: help after a bad option is not shown.
expect 64 "rotaword: unknown option --bogus" -- --bogus --help
expect 0 "" -- --help --bogus
grep -q -- "--data-dir DIR" "$run/out.txt" || { echo "FAIL: --help does not show --data-dir" >&2; failed=1; }

expect 66 "rotaword: cannot keep the files in $run/none: No such file or directory" -- \
    --headless --script "$s" --data-dir "$run/none"
expect 66 "rotaword: cannot keep the files in $s: not a folder" -- \
    --headless --script "$s" --data-dir "$s"
# A folder without puzzles is the game's own refusal, not the command line's.
expect 0 "ROTAWORD.DAT file not found to run this program." -- \
    --headless --script "$run/empty.script" --data-dir "$run"
exit $failed
