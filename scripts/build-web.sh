#!/bin/sh
# Builds the browser version of the game into a folder any static web server
# can serve: index.html, rotaword.js, rotaword.wasm and the starter puzzles
# ROTAWORD.DAT.
#   scripts/build-web.sh [OUTDIR]          (default: build-web/)
# The em++ objects stay in OUTDIR-obj/, so a second run rebuilds only what
# changed. The font table and the starter puzzles come from a native build,
# ROTAWORD_NATIVE_BUILD (default: build/), made here when missing (those two
# targets only). ROTAWORD_JOBS sets the parallel jobs (default 2).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/build-web"}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work="$out-obj"
native=${ROTAWORD_NATIVE_BUILD:-"$root/build"}
jobs=${ROTAWORD_JOBS:-2}

for tool in em++ emcmake cmake; do
    command -v "$tool" >/dev/null || {
        echo "build-web: $tool is missing; scripts/install-deps.sh installs it (Debian: emscripten)" >&2
        exit 69
    }
done
# Debian's emscripten runs its JavaScript tools with the machine's node; a
# node that is not Debian's does not look in Debian's module folder (acorn).
if [ -d /usr/share/nodejs ]; then
    export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
fi

if [ ! -f "$native/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$native" --target rotaword_font puzzles_dat -j"$jobs" >/dev/null
native=$(cd "$native" && pwd)

launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
if [ ! -f "$work/CMakeCache.txt" ]; then
    emcmake cmake -S "$root" -B "$work" -DCMAKE_BUILD_TYPE=Release $launcher \
        -DROTAWORD_NATIVE_FONT_SOURCE="$native/generated/cp437_data.cpp" >/dev/null
fi
cmake --build "$work" --target rotaword_web -j"$jobs"

built="$work/src/frontends/browser"
page="$root/src/frontends/browser/page"
for f in "$built/rotaword.js" "$built/rotaword.wasm" "$page/index.html" "$native/ROTAWORD.DAT"; do
    cp "$f" "$out/"
done
echo "build-web: the page is in $out (scripts/serve-web.sh serves it)"
