#!/bin/sh
# clang-tidy over the program and its tools (src/, tools/) with the checks of
# the root .clang-tidy; any finding fails. Compiler warnings are left to the
# -Werror build (-w here), so only clang-tidy's own checks speak.
#   scripts/lint.sh [BUILD_DIR]     a configured build folder (its compile_commands.json)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
[ -f "$build/compile_commands.json" ] ||
    { echo "lint: $build/compile_commands.json is missing; configure the build first" >&2; exit 1; }
command -v run-clang-tidy >/dev/null || { echo "lint: run-clang-tidy is not installed (clang-tidy)" >&2; exit 1; }
if run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-w "^$root/(src|tools)/" \
    >"$build/lint.log" 2>&1; then
    echo "lint: clang-tidy found nothing"
    exit 0
fi
grep -E 'warning:|error:' "$build/lint.log" | sort -u >&2 || cat "$build/lint.log" >&2
echo "lint: clang-tidy findings above (whole output in $build/lint.log)" >&2
exit 1
