#!/bin/sh
# Each layer includes only itself and the layers below it:
#   platform < runtime < game subsystems < frontends
#   tests/layers_check.sh SRC_DIR
set -u
src=$1
status=0
check() { # folder, pattern of the includes it must not have
    hits=$(grep -rn -E "#include \"($2)/" "$src/$1" 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "src/$1 reaches above its layer:"
        echo "$hits"
        status=1
    fi
}
game="shell|screen|wheel|rules|store|topten|editor"
check platform "runtime|$game|frontends"
check runtime "$game|frontends"
for sub in shell screen wheel rules store topten editor; do check "$sub" frontends; done
[ "$status" -eq 0 ] && echo "the layers hold"
exit "$status"
