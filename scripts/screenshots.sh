#!/usr/bin/env bash
# Writes the review screenshots of the screens a player sees, in English and Korean, into
# BUILD/screenshots (default build/asan). Each shot starts from a fresh data directory.
set -euo pipefail
build=${1:-build/asan}
exe="$build/host/desktop/korvalo"
scripts=$(cd "$(dirname "$0")/screenshots" && pwd)
out="$build/screenshots"
[ -x "$exe" ] || { echo "screenshots: build the game first ($exe is missing)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME LANG FRAMES SCRIPT [extra options]
shot() {
    local name=$1 lang=$2 frames=$3 script=$4
    shift 4
    rm -rf "$work/data"
    "$exe" --headless --lang "$lang" --frames "$frames" --script "$scripts/$script" \
        --screenshot "$out/$name-$lang.png" --data-dir "$work/data" "$@" >/dev/null 2>&1 ||
        { echo "screenshots: $name ($lang) failed" >&2; return 1; }
    echo "$out/$name-$lang.png"
}

for lang in en ko; do
    shot title "$lang" 60 title.txt
    shot equip-before "$lang" 90 equip_before.txt
    shot store "$lang" 140 store.txt
    shot equip-after "$lang" 300 equip_after.txt
done
shot aiming en 80 aiming.txt --debug-start
shot tutorial-1 en 80 tutorial.txt --debug-start
shot tutorial-2 en 200 tutorial.txt --debug-start
shot tutorial-3 en 580 tutorial.txt --debug-start
shot launch en 120 fall.txt --debug-start
shot fall en 320 fall.txt --debug-start
shot pause en 240 pause.txt --debug-start
shot continue en 3000 die.txt --debug-start
shot result en 3200 die.txt --debug-start
