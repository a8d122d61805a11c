#!/usr/bin/env bash
# A long autoplayed run of the sanitizer build (AddressSanitizer with LeakSanitizer, UBSan):
#   scripts/soak.sh [HOURS] [BUILD]     HOURS of game time (default 1, fractions allowed)
# It prints the texture and sprite-frame cache sizes and the resident memory after every finished
# run, then the memory after the second and the last run, and fails on any sanitizer report or on
# caches that change size from the second run on (the first run warms them).
set -euo pipefail
hours=${1:-1}
build=${2:-build/asan}
seed=${SEED:-1}
exe="$build/host/desktop/korvalo"
if [ ! -x "$exe" ]; then
    echo "soak: the game executable is not built ($exe); run: cmake --preset asan && cmake --build --preset asan" >&2
    exit 1
fi
frames=$(awk -v h="$hours" 'BEGIN { f = int(h * 3600 * 60); if (f < 1) exit 1; print f }') || {
    echo "soak: HOURS must be a positive number of hours, not \"$hours\"" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/korvalo-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"

echo "soak: $hours h of game time ($frames frames), seed $seed, $exe"
start=$(date +%s)
status=0
# A tiny frame: the soak is about memory and state, not pixels.
"$exe" --headless --autoplay --seed "$seed" --size 64x39 --frames "$frames" --run-stats --report \
    --data-dir "$work/data" >"$work/out" 2>"$work/errors" || status=$?
elapsed=$(($(date +%s) - start))

grep '^{"run":' "$work/out" || true
runs=$(grep -c '^{"run":' "$work/out" || true)
echo "soak: $runs runs in ${elapsed} s of wall time, exit status $status"
tail -n 1 "$work/out"
if [ "$runs" -gt 1 ]; then
    first=$(grep '^{"run":' "$work/out" | sed -n 2p)
    last=$(grep '^{"run":' "$work/out" | tail -n 1)
    field() { sed -E "s/.*\"$1\":(-?[0-9]+).*/\\1/" <<<"$2"; }
    echo "soak: resident memory after the second run $(field rss_kb "$first") kB, after the last $(field rss_kb "$last") kB"
    if grep '^{"run":' "$work/out" | tail -n +2 | sed -E 's/.*"textures":([0-9]+),"sprite_frames":([0-9]+).*/\1 \2/' |
        sort -u | awk 'END { exit NR == 1 ? 0 : 1 }'; then
        echo "soak: the texture and sprite-frame caches kept their size from the second run on"
    else
        echo "soak: the cache sizes changed between runs" >&2
        status=1
    fi
fi
if grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/errors" >/dev/null; then
    echo "soak: sanitizer report:" >&2
    cat "$work/errors" >&2
    status=1
fi
exit "$status"
