#!/usr/bin/env bash
# Starts the game from a build tree: in a window where there is a display, else 60 s of autoplay
# headless on the virtual clock, which writes screenshots into out/play and prints the run's report.
set -euo pipefail
build=${1:-build/release}
exe="$build/host/desktop/korvalo"
if [ ! -x "$exe" ]; then
    echo "play: the game executable is not built ($exe)" >&2
    exit 1
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$exe"
fi
out=out/play
mkdir -p "$out"
seed=${KORVALO_SEED:-1}
# The same seed replays the same run, so shorter replays give the earlier screenshots; each starts
# from a fresh save so that the player's own progress is neither used nor touched.
for frames in 600 1800; do
    data=$(mktemp -d)
    "$exe" --headless --autoplay --seed "$seed" --frames "$frames" --data-dir "$data" \
        --screenshot "$out/frame-$frames.png" >/dev/null 2>&1
    rm -rf "$data"
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$exe" --headless --autoplay --seed "$seed" --frames 3600 --data-dir "$data" \
    --screenshot "$out/frame-3600.png" --report "$out/report.json" >"$out/log.txt" 2>&1
cat "$out/report.json"
echo "play: screenshots and report in $out" >&2
