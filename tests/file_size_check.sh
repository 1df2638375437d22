#!/bin/sh
# No source or script file of ours is over 400 lines: C++, shell, JavaScript,
# Python and CMake under src, tools, tests, fuzz, scripts and cmake, and the
# top CMakeLists.txt. A longer file is split along a seam of its meaning (a
# file format, a command, a screen), not cut at a line count.
#   tests/file_size_check.sh SOURCE_DIR
# In a git checkout it reads the files git tracks and the new ones it does not
# ignore, so nothing generated or installed (node_modules) counts.
set -u
root=$1
limit=400
cd "$root" || exit 1
dirs="src tools tests fuzz scripts cmake"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard -- CMakeLists.txt $dirs)
else
    files=$(echo CMakeLists.txt; find $dirs -name node_modules -prune -o -type f -print)
fi
ours=$(echo "$files" | grep -v -e '/node_modules/' |
    grep -E '\.(cpp|h|sh|js|cmake|py)$|(^|/)CMakeLists\.txt$' |
    while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ -n "$ours" ] || { echo "no source files found in $root" >&2; exit 1; }
over=$(echo "$ours" | tr '\n' '\0' | xargs -0 awk -v limit="$limit" '
    { lines[FILENAME] = FNR }
    END { for (f in lines) if (lines[f] > limit) printf "%s: %d lines\n", f, lines[f] }' | sort)
if [ -n "$over" ]; then
    echo "over $limit lines (split them along a seam of their own):"
    echo "$over"
    exit 1
fi
echo "$(echo "$ours" | wc -l) files, none over $limit lines"
