#!/bin/sh
# Replays every headless script with two builds of the program and compares
# what they leave: standard output and error, the audio log, every file in
# the run folder, and the screen (a text dump and a screenshot) before every
# key and typed text of the script and at its end.
#   scripts/compare-builds.sh OLD_BUILD NEW_BUILD
# For a change that must not alter behaviour: any difference is printed.
# Screenshots are compared by their decoded pixels (NEW_BUILD/tests/png_pixels),
# not by their bytes, which depend on the PNG encoder's compression; each is
# kept as a checksum of its pixels, so a difference names the step.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(cd "$1" && pwd) new=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fixtures="$root/tests/fixtures"
pixels="$new/tests/png_pixels"
[ -x "$pixels" ] || { echo "compare-builds: $pixels is not built" >&2; exit 2; }
differ=0 screens=0
for script in $(find "$root/tests/scripts" -name '*.script' | sort); do
    name=$(echo "${script#"$root/tests/scripts/"}" | tr / _)
    for side in old new; do
        eval build=\$$side
        run="$work/$side/$name"
        mkdir -p "$run"
        grep '^#!' "$script" | while read -r _ verb a b; do
            case $verb in
            puzzles) "$build/tools/puzzles/rotaword-puzzles" import "$fixtures/$a" "$run/ROTAWORD.DAT" >/dev/null ;;
            copy) cp "$fixtures/$a" "$run/$b" ;;
            esac
        done
        awk '/^(key|type) / { n++; print "screen"; print "shot step-" n ".png" }
             { print }
             END { print "screen"; print "shot last-screen.png" }' "$script" >"$work/$side.script"
        (cd "$run" && "$build/rotaword" --headless --script "$work/$side.script" \
            --audio-log audio.log >stdout.txt 2>stderr.txt; echo "status $?" >>stdout.txt)
        for png in $(find "$run" -name '*.png'); do
            "$pixels" "$png" "$png.ppm" && cksum <"$png.ppm" >"$png.pixels" && rm "$png" "$png.ppm"
        done
    done
    screens=$((screens + $(find "$work/new/$name" -name '*.pixels' | wc -l)))
    if ! diff -r "$work/old/$name" "$work/new/$name" >/dev/null; then
        echo "differs: $name"
        diff -r "$work/old/$name" "$work/new/$name" | head -5
        differ=1
    fi
done
[ "$differ" -eq 0 ] && echo "every script leaves the same output, files and screens ($screens screens)"
exit "$differ"
