#!/bin/sh
# Soaks the program under AddressSanitizer and UndefinedBehaviorSanitizer:
# random keys through the instructions, the editor and games, session after
# session, for SECONDS (default 600). Prints the resident memory after the
# first session and at the end, and fails if it grew or a sanitizer spoke.
#   scripts/soak.sh [SECONDS] [BUILD_DIR]     (BUILD_DIR: build-asan)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
build=${2:-$root/build-asan}
"$root/scripts/install-deps.sh" build test
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROTAWORD_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/tests/rotaword_soak" "$seconds" "$build/ROTAWORD.DAT"
