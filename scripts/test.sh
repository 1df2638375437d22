#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite: once in a
# build where warnings are errors, followed by clang-tidy over the program,
# once more with AddressSanitizer and UndefinedBehaviorSanitizer, then a
# 30-second fuzzing of every fuzz target (scripts/fuzz.sh). The builds
# are the CMakePresets.json presets `werror` (build-werror/) and `asan`
# (build-asan/). The `format` test checks every C++ file's formatting.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
jobs=$(nproc)
cmake --preset werror >/dev/null
cmake --build --preset werror -j"$jobs"
ctest --preset werror -j"$jobs"
"$root/scripts/lint.sh" "$root/build-werror"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"
# A short fuzzing of every target (30 seconds each); any finding fails.
"$root/scripts/fuzz.sh" 30
echo "All tests passed (warnings-as-errors and sanitizer builds, clang-tidy, fuzzing)."
