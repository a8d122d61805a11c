#!/usr/bin/env bash
# Writes the review screenshots of the screens a player sees, in English, Korean and Chinese and on a
# 4:3 and a very wide frame, into BUILD/screenshots (default build/asan). Each shot starts from a fresh
# data directory.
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

for lang in en ko zh; do
    shot title "$lang" 60 title.txt
    shot equip-before "$lang" 90 equip_before.txt
    shot store "$lang" 140 store.txt
    shot equip-after "$lang" 300 equip_after.txt
    shot continue "$lang" 3000 die.txt --debug-start
    shot result "$lang" 3200 die.txt --debug-start
done
# 4:3 (768 design points high) and 2400 x 1080 (1364 points wide); the taps of these scripts are
# measured for their frame.
for lang in en ko; do
    shot title-4x3 "$lang" 60 title.txt --size 1024x768
    shot equip-4x3 "$lang" 90 equip_4x3.txt --size 1024x768
    shot store-4x3 "$lang" 140 store_4x3.txt --size 1024x768
    shot pause-4x3 "$lang" 240 pause.txt --debug-start --size 1024x768
    shot result-4x3 "$lang" 3200 die.txt --debug-start --size 1024x768
    shot equip-wide "$lang" 90 equip_wide.txt --size 2400x1080
    shot store-wide "$lang" 140 store_wide.txt --size 2400x1080
    shot result-wide "$lang" 3200 die.txt --debug-start --size 2400x1080
done
shot aiming en 80 aiming.txt --debug-start
# The three tutorial stages, on the design frame, a small phone's 800 x 480 and 2400 x 1080.
for lang in en ko zh; do
    for stage in 1:80 2:200 3:580; do
        shot "tutorial-${stage%:*}" "$lang" "${stage#*:}" tutorial.txt --debug-start
        shot "tutorial-${stage%:*}-small" "$lang" "${stage#*:}" tutorial_small.txt --debug-start --size 800x480
        shot "tutorial-${stage%:*}-wide" "$lang" "${stage#*:}" tutorial_wide.txt --debug-start --size 2400x1080
    done
done
shot launch en 120 fall.txt --debug-start
shot fall en 320 fall.txt --debug-start
shot pause en 240 pause.txt --debug-start
