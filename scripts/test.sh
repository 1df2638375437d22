#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite: once in a
# normal build, once more with AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
"$root/scripts/build.sh" "$root/build" -DROTAWORD_TESTS=ON
(cd "$root/build" && ctest --output-on-failure -j"$jobs" --timeout 300)
"$root/scripts/build.sh" "$root/build-asan" -DROTAWORD_TESTS=ON -DROTAWORD_SANITIZE=ON
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$jobs" --timeout 600)
echo "All tests passed (normal and sanitizer builds)."
