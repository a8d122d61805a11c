#!/usr/bin/env bash
# Writes the review screenshots of every screen and panel a player sees, in English, Korean and
# Chinese, on a small phone (800 x 480), the design frame (1024 x 614), 4:3 (1024 x 768) and a very
# wide phone (2400 x 1080), into BUILD/screenshots/SIZE (default build/asan). Each shot starts from a
# fresh data directory. JOBS shots run at once (default 3).
#
# The scripts in screenshots/ give their taps in design points against an edge of the frame, so one
# script serves every size: x is L+n (from the left), R-n (from the right), C+n (from the centre) or
# F+n (from the centre, n widened as a fitted full-screen layer is); y is T+n (down from the top),
# B+n (up from the bottom), M+n (down from the middle) or G+n (from the middle, n heightened as a
# fitted layer is).
set -euo pipefail
build=${1:-build/asan}
exe="$build/host/desktop/korvalo"
scripts=$(cd "$(dirname "$0")/screenshots" && pwd)
out="$build/screenshots"
jobs=${JOBS:-3}
[ -x "$exe" ] || { echo "screenshots: build the game first ($exe is missing)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sizes="800x480 1024x614 1024x768 2400x1080"
languages="en ko zh"

# pixel_script SCRIPT WIDTH HEIGHT: the script with its taps in the frame's pixels.
pixel_script() {
    awk -v W="$2" -v H="$3" '
    function place(token, length_, fit,    sign, n) {
        n = substr(token, 2) + 0
        sign = substr(token, 1, 1)
        if (sign == "L" || sign == "T") return n
        if (sign == "R") return length_ + n
        if (sign == "B") return length_ - n
        if (sign == "C" || sign == "M") return length_ / 2 + n
        return length_ / 2 + n * fit
    }
    BEGIN {
        scale = W / 1024 < H / 614 ? W / 1024 : H / 614
        dw = W / scale; dh = H / scale
        fx = W / H >= 1.5 ? dw / 1024 : 1; fy = W / H >= 1.5 ? dh / 614 : 1
    }
    /^[ \t]*(#|$)/ { next }
    $2 == "tap" || $2 == "down" || $2 == "move" || $2 == "up" {
        printf "%s %s %d %d\n", $1, $2, place($3, dw, fx) * scale + 0.5, place($4, dh, fy) * scale + 0.5
        next
    }
    { print }' "$1"
}

# shot NAME SIZE LANG FRAMES SCRIPT [extra options]; SCRIPT "-" plays no input.
shot() {
    local name=$1 size=$2 lang=$3 frames=$4 script=$5
    shift 5
    local data="$work/$name-$size-$lang" input=()
    mkdir -p "$data" "$out/$size"
    if [ "$script" != - ]; then
        pixel_script "$scripts/$script" "${size%x*}" "${size#*x}" >"$data.txt"
        input=(--script "$data.txt")
    fi
    "$exe" --headless --size "$size" --lang "$lang" --frames "$frames" "${input[@]}" \
        --screenshot "$out/$size/$name-$lang.png" --data-dir "$data/store" "$@" >/dev/null 2>&1 ||
        { echo "screenshots: $name ($size, $lang) failed" >&2; return 1; }
    echo "$out/$size/$name-$lang.png"
}

# One line a shot: NAME FRAMES SCRIPT [extra options].
screens() {
    cat <<'EOF'
title 60 title.txt
equip 90 equip_before.txt
store 140 store.txt
equip-after 300 equip_after.txt
start 30 start.txt --debug-start
aiming 80 aiming.txt --debug-start
tutorial-1 50 tutorial.txt --debug-start
tutorial-2 200 tutorial.txt --debug-start
tutorial-3 580 tutorial.txt --debug-start
launch 120 fall.txt --debug-start
fall 320 fall.txt --debug-start
quest-banner 200 - --autoplay --seed 1
pause 240 pause.txt --debug-start
continue 3000 die.txt --debug-start
result 3200 die.txt --debug-start
EOF
}

export -f shot pixel_script
export exe scripts out work
for size in $sizes; do
    for lang in $languages; do
        screens | sed "s/^\([^ ]*\) /\1 $size $lang /"
    done
done | xargs -P "$jobs" -L 1 bash -c 'shot "$@"' shot
