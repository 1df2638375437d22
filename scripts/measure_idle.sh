#!/bin/sh
# What this script measured (the window's CPU while it waits, the first
# frame) is now part of scripts/bench.sh, side by side with a reference
# program; this name stays for habit.
#   scripts/measure_idle.sh [BUILD_DIR [SECONDS]]
exec "$(dirname "$0")/bench.sh" "$@"
