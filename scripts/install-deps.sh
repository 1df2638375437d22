#!/bin/sh
# Installs the Debian packages ROTAWORD needs, when missing.
#   scripts/install-deps.sh [runtime] [build] [web] [test] [fuzz]
# With no argument, the first four lists: what the test suite needs. With
# `test`, the browser tests' npm packages are installed too (npm ci, from
# the lock file).
set -eu
# What the built game runs on.
runtime="libsdl2-2.0-0 libpng16-16"
# What builds the game, its man pages, icons and puzzles.
build="g++ cmake make pkg-config libsdl2-dev libx11-dev libpng-dev libfreetype-dev scdoc xfonts-terminus"
# What builds the browser version (scripts/build-web.sh).
web="emscripten binaryen"
# What the tests and the checks of the CI use: the unit tests and benchmarks,
# the window tests under a private X server (and scripts/bench.sh's probe of
# it: XTest and DAMAGE), the browser tests in Chromium,
# the validators of the launcher, metainfo and man pages, the Debian package,
# and the format and lint checks.
test="libgtest-dev libbenchmark-dev libx11-dev libxtst-dev libxdamage-dev xvfb xauth xdotool tmux desktop-file-utils appstream
man-db dpkg-dev file clang-format clang-tidy chromium"
# What scripts/fuzz.sh builds with: clang and its libFuzzer and sanitizer runtimes.
fuzz="clang libclang-rt-dev"
root=$(cd "$(dirname "$0")/.." && pwd)

[ $# -gt 0 ] || set -- runtime build web test
packages=""
npm_tests=no
for list in "$@"; do
    case $list in
    runtime) packages="$packages $runtime" ;;
    build) packages="$packages $build" ;;
    web) packages="$packages $web" ;;
    test) packages="$packages $test" npm_tests=yes ;;
    fuzz) packages="$packages $fuzz" ;;
    *) echo "usage: install-deps.sh [runtime] [build] [web] [test] [fuzz]" >&2; exit 64 ;;
    esac
done
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# Node and npm may come from elsewhere than Debian; any will do.
if [ "$npm_tests" = yes ]; then
    command -v node >/dev/null || missing="$missing nodejs"
    command -v npm >/dev/null || missing="$missing npm"
fi
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi

# The browser tests drive Debian's Chromium with puppeteer-core (which
# downloads no browser of its own), at the versions of the lock file.
if [ "$npm_tests" = yes ]; then
    tests="$root/tests/frontends/browser"
    stamp="$tests/node_modules/.package-lock.json"
    if [ ! -f "$stamp" ] || [ "$tests/package-lock.json" -nt "$stamp" ]; then
        echo "Installing the browser tests' npm packages"
        (cd "$tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    fi
fi
