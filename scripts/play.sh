#!/usr/bin/env bash
# Starts the game from a build tree: in a window where there is a display, else a headless run that
# writes its last frame and prints its report.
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
mkdir -p out/play
exec "$exe" --headless --frames 600 --screenshot out/play/last.png --report
