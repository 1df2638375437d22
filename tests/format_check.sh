#!/bin/sh
# Every C++ file of the project is formatted with the root .clang-format:
# lists the files clang-format would change.
#   format_check.sh SOURCE_DIR
# Exits 77 (skipped) when clang-format is not installed.
set -u
root=$1
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 77; }
cd "$root" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
else
    files=$(find src tools tests fuzz -name '*.cpp' -o -name '*.h')
fi
[ -n "$files" ] || { echo "no C++ files found in $root" >&2; exit 1; }
# One clang-format for all files; it names each file it would change.
out=$(echo "$files" | xargs clang-format --dry-run --Werror 2>&1) && exit 0
bad=$(echo "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
    echo "not formatted (run clang-format -i on them):" $bad >&2
else
    echo "$out" >&2
fi
exit 1
