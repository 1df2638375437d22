#!/bin/sh
# Runs one headless script on a fresh data folder.
#   run_script.sh ROTAWORD SCRIPT FIXTURES RUN_DIR [PUZZLE_TOOL]
# Directives in the script's comments prepare and check the folder:
#   #! puzzles TEXT        ROTAWORD.DAT imported from fixtures/TEXT
#   #! copy FILE NAME      fixtures/FILE copied to NAME
#   #! mode NAME OCTAL     NAME given the permission bits OCTAL (chmod)
#   #! status N            the runner must end with status N (default 0)
#   #! compare NAME FILE   after the run NAME equals fixtures/FILE byte for byte
#   #! absent NAME         after the run NAME does not exist
set -u
rotaword=$1 script=$2 fixtures=$3 run=$4 tool=${5:-}
rm -rf "$run" && mkdir -p "$run" || exit 1
want=0
grep '^#!' "$script" | while read -r _ verb a b; do
    case $verb in
    puzzles)
        [ -n "$tool" ] || { echo "no puzzle tool built" >&2; exit 1; }
        "$tool" import "$fixtures/$a" "$run/ROTAWORD.DAT" >/dev/null || exit 1 ;;
    copy) cp "$fixtures/$a" "$run/$b" || exit 1 ;;
    mode) chmod "$b" "$run/$a" || exit 1 ;;
    esac
done || exit 1
status_line=$(grep '^#! status ' "$script" | head -n 1)
[ -n "$status_line" ] && want=$(echo "$status_line" | awk '{print $3}')
"$rotaword" --headless --data-dir "$run" --script "$script" --audio-log "$run/audio.log"
got=$?
if [ "$got" -ne "$want" ]; then
    echo "runner ended with status $got, expected $want" >&2
    exit 1
fi
fail=0
grep '^#!' "$script" | while read -r _ verb a b; do
    case $verb in
    compare) cmp "$run/$a" "$fixtures/$b" || exit 1 ;;
    absent) [ ! -e "$run/$a" ] || { echo "$a should not exist" >&2; exit 1; } ;;
    esac
done || fail=1
exit $fail
