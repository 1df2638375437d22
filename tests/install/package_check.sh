#!/bin/sh
# Builds the Debian package and tries it the way a player's machine gets it:
# the file name, the dependencies (runtime packages, no -dev ones), every file
# under /usr, and the programs run from a scratch root (dpkg -x) with the
# installed starter puzzles.
#   package_check.sh BUILD_DIR WORK_DIR SCRIPT VERSION
# Exits 77 (skipped) when the packaging tools are not installed.
set -u
build=$1 work=$2 script=$3 version=$4
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done
rm -rf "$work" && mkdir -p "$work" || exit 1
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
fail=0
problem() { echo "$*" >&2; fail=1; }

deb="$work/out/rotaword_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out" >&2; echo "no package $deb" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libpng16-16 libstdc++6; do
    echo "$depends" | grep -q "\\b$p\\b" || problem "Depends lacks $p: $depends"
done
echo "$depends" | grep -q -- '-dev' && problem "Depends names a -dev package: $depends"
dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./usr/' && problem "files outside /usr"

root="$work/root"
dpkg -x "$deb" "$root" || exit 1
"$root/usr/bin/rotaword" --version >"$work/version.txt" 2>&1 || problem "rotaword --version failed"
grep -q "$version" "$work/version.txt" || problem "rotaword --version says $(cat "$work/version.txt")"
"$root/usr/bin/rotaword-puzzles" --version >"$work/version.txt" 2>&1 ||
    problem "rotaword-puzzles --version failed"
grep -q "$version" "$work/version.txt" ||
    problem "rotaword-puzzles --version says $(cat "$work/version.txt")"
"$root/usr/bin/rotaword-puzzles" check "$root/usr/share/rotaword/ROTAWORD.DAT" >"$work/check.txt" ||
    problem "the installed puzzles do not pass the check: $(tail -3 "$work/check.txt")"
mkdir -p "$work/play" && cp "$root/usr/share/rotaword/ROTAWORD.DAT" "$work/play/" || exit 1
(cd "$work/play" && "$root/usr/bin/rotaword" --headless --script "$script") ||
    problem "the installed program failed the script"
exit $fail
