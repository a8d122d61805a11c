#!/usr/bin/env bash
# Records the game's sound through SDL's disk audio driver while it plays itself in a window under
# Xvfb, three times from the same start (music alone, effects alone, both), and prints the RMS and the
# peak of each recording in dBFS, measured from its first sound to its last.
# Usage: scripts/mix-levels.sh [BUILD] [FRAMES]   (default build/release, 5400 frames: 90 s)
set -euo pipefail
build=${1:-build/release}
frames=${2:-5400}
exe="$build/host/desktop/korvalo"
[ -x "$exe" ] || { echo "mix-levels: build the game first ($exe is missing)" >&2; exit 1; }
for tool in sqlite3 xvfb-run od awk; do
    command -v "$tool" >/dev/null || { echo "mix-levels: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The two audio switches as the desktop game keeps them.
settings() {
    mkdir -p "$1"
    sqlite3 "$1/preferences.db" \
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;" \
        "INSERT INTO preferences VALUES ('Music', 'bool', $2), ('Sound', 'bool', $3);" \
        "PRAGMA user_version = 1;"
}

# record NAME MUSIC SOUND: the session's output, 16-bit stereo at 44.1 kHz, in NAME.raw.
record() {
    settings "$work/$1" "$2" "$3"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" xvfb-run -a "$exe" --autoplay --seed 1 \
        --frames "$frames" --data-dir "$work/$1" >/dev/null 2>&1
}

levels() {
    od -An -v -td2 -w2 "$work/$1.raw" | awk -v name="$1" '
        { s = $1 + 0; n++; v[n] = s; if (s != 0) { if (!first) first = n; last = n } }
        END {
            for (i = first; i <= last; i++) { x = v[i] / 32768; sum += x * x; a = x < 0 ? -x : x;
                if (a > top) top = a; if (a >= 32767 / 32768) full++ }
            count = last - first + 1
            printf "%-8s %6.1f s  RMS %6.1f dBFS  peak %6.1f dBFS  samples at full scale %d\n", name,
                count / 88200, 10 * log(sum / count) / log(10), 20 * log(top) / log(10), full
        }'
}

record music 1 0 &
record effects 0 1 &
record both 1 1 &
wait
for name in music effects both; do levels "$name"; done
