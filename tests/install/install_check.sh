#!/bin/sh
# Installs the build into a scratch prefix and checks what a desktop and a
# reader of man pages get: every file in its standard place, the launcher and
# the metainfo accepted by their validators, the man pages free of warnings,
# and every icon a square RGBA PNG of its size.
#   install_check.sh BUILD_DIR WORK_DIR
# Exits 77 (skipped) when a validator is not installed.
set -u
build=$1 work=$2
for tool in desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done
rm -rf "$work" && mkdir -p "$work" || exit 1
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
fail=0
problem() { echo "$*" >&2; fail=1; }

sizes="16 22 24 32 48 64 128 256"
expected="bin/rotaword bin/rotaword-puzzles share/rotaword/ROTAWORD.DAT
share/rotaword/screenshot.png share/applications/rotaword.desktop
share/metainfo/rotaword.metainfo.xml share/icons/hicolor/scalable/apps/rotaword.svg
share/man/man6/rotaword.6.gz share/man/man1/rotaword-puzzles.1.gz
share/man/man5/rotaword-script.5.gz share/doc/rotaword/README.md share/doc/rotaword/FIDELITY.md"
for s in $sizes; do expected="$expected share/icons/hicolor/${s}x$s/apps/rotaword.png"; done
for f in $expected; do [ -s "$prefix/$f" ] || problem "not installed: $f"; done
for f in bin/rotaword bin/rotaword-puzzles; do [ -x "$prefix/$f" ] || problem "not executable: $f"; done

desktop-file-validate "$prefix/share/applications/rotaword.desktop" || problem "desktop file refused"
grep -qx 'Categories=Game;BoardGame;' "$prefix/share/applications/rotaword.desktop" ||
    problem "the launcher is not filed under Game;BoardGame"
# The game has no web domain to take a reverse-domain ID from: its ID is its
# command's name, like the .desktop file's.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$prefix/share/metainfo/rotaword.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; problem "metainfo refused"; }

for page in man6/rotaword.6 man1/rotaword-puzzles.1 man5/rotaword-script.5; do
    out=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/$page.gz" 2>&1 >"$work/page.txt")
    [ -z "$out" ] || problem "man $page: $out"
    grep -q '^NAME' "$work/page.txt" || problem "man $page has no NAME section"
done

# Without --data-dir the installed program plays in the player's data folder,
# made on the first start with the starter puzzles of its own share/rotaword
# (found from wherever the prefix is). No display and no terminal here, so the
# window cannot open; the folder is made before that. A script keeps to the
# current folder and makes none.
home="$work/home"
mkdir -p "$home" "$work/run" || exit 1
(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$home/xdg" HOME="$home" \
    "$prefix/bin/rotaword" </dev/null >/dev/null 2>&1)
cmp -s "$home/xdg/rotaword/ROTAWORD.DAT" "$prefix/share/rotaword/ROTAWORD.DAT" ||
    problem "the data folder did not get the installed starter puzzles"
printf 'wait 1\n' >"$work/run/wait.script"
(cd "$work/run" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/rotaword" --headless \
    --script wait.script >/dev/null 2>&1) || problem "the installed program failed a script"
[ ! -e "$home/.local/share/rotaword" ] || problem "a headless run made the player's data folder"

# PNG header: width and height (4 bytes each) at offset 16, then bit depth and colour type.
for s in $sizes; do
    f="$prefix/share/icons/hicolor/${s}x$s/apps/rotaword.png"
    [ -s "$f" ] || continue
    got=$(od -An -tu1 -j16 -N10 "$f" | tr -s ' ' | sed 's/^ //')
    [ "$got" = "0 0 $((s / 256)) $((s % 256)) 0 0 $((s / 256)) $((s % 256)) 8 6" ] ||
        problem "icon ${s}x$s: header says $got"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/rotaword.svg" || problem "scalable icon is no SVG"
exit $fail
