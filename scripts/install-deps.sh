#!/bin/sh
# Installs the Debian packages the build, the game and the tests need, when missing.
set -eu
packages="g++ cmake make pkg-config zlib1g-dev libsdl2-dev libx11-dev libgtest-dev libbenchmark-dev
xfonts-terminus xvfb xauth xdotool"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
