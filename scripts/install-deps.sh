#!/bin/sh
# Installs the Debian packages ROTAWORD needs, when missing.
#   scripts/install-deps.sh [runtime] [build] [test] [fuzz]
# With no argument, the first three lists: what the test suite needs.
set -eu
# What the built game runs on.
runtime="libsdl2-2.0-0 libpng16-16"
# What builds the game, its man pages, icons and puzzles.
build="g++ cmake make pkg-config libsdl2-dev libpng-dev libfreetype-dev scdoc xfonts-terminus"
# What the tests and the checks of the CI use: the unit tests and benchmarks,
# the window tests under a private X server, the validators of the launcher,
# metainfo and man pages, the Debian package, and the format and lint checks.
test="libgtest-dev libbenchmark-dev libx11-dev xvfb xauth xdotool tmux desktop-file-utils appstream
man-db dpkg-dev file clang-format clang-tidy"
# What scripts/fuzz.sh builds with: clang and its libFuzzer and sanitizer runtimes.
fuzz="clang libclang-rt-dev"

[ $# -gt 0 ] || set -- runtime build test
packages=""
for list in "$@"; do
    case $list in
    runtime) packages="$packages $runtime" ;;
    build) packages="$packages $build" ;;
    test) packages="$packages $test" ;;
    fuzz) packages="$packages $fuzz" ;;
    *) echo "usage: install-deps.sh [runtime] [build] [test] [fuzz]" >&2; exit 64 ;;
    esac
done
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
