#!/usr/bin/env bash
# Runs the sprite benchmark and its SFML peer one after the other on this machine and prints the
# mean frame times side by side (a ratio below 1 means the engine is faster).
set -euo pipefail
build=${1:-build/release}
ours="$build/bench/korvalo_sprite_bench"
peer="$build/bench/korvalo_sfml_peer_bench"
for exe in "$ours" "$peer"; do
    [ -x "$exe" ] || { echo "bench: $exe is not built (configure with KORVALO_BENCH=ON)" >&2; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "engine: headless EGL, GL ES 2 (no display needed)" >&2
env -u DISPLAY "$ours" --benchmark_format=csv >"$out/ours.csv"
# SFML only draws through an X display; Xvfb gives it one where there is none.
echo "peer: SFML vertex array under Xvfb" >&2
if command -v xvfb-run >/dev/null; then
    xvfb-run -a "$peer" --benchmark_format=csv >"$out/peer.csv"
else
    "$peer" --benchmark_format=csv >"$out/peer.csv"
fi

awk -F, '
    function count(name,   parts) { gsub(/"/, "", name); split(name, parts, "/"); return parts[3] }
    FNR == 1 { next }
    FNR == NR { ours[count($1)] = $3; calls[count($1)] = $11; order[++n] = count($1); next }
    { peer[count($1)] = $3 }
    END {
        printf "%8s  %18s  %10s  %15s  %12s\n", "sprites", "engine ms/frame", "draw calls", "SFML ms/frame", "engine/SFML"
        for (i = 1; i <= n; ++i) {
            k = order[i]
            ratio = peer[k] > 0 ? ours[k] / peer[k] : 0
            printf "%8s  %18.2f  %10s  %15.2f  %12.2f\n", k, ours[k], calls[k], peer[k], ratio
        }
    }' "$out/ours.csv" "$out/peer.csv"

# The run frame at level 8 to the GPU's end, beside its floor (the same quads, one batch, one texture).
echo
env -u DISPLAY "$build/bench/korvalo_run_frame_bench"

# The PNG decoders on the sheets of the title and the run, each checked against the engine's pixels.
echo
"$build/bench/korvalo_png_decode_bench"

# The quest panel's labels per label, with the glyph cache cold and warm.
echo
env -u DISPLAY "$build/bench/korvalo_label_bench"

# An autoplayed run of seed 1, headless, as the game draws it: draw calls per frame, frame times to the
# GPU's end and the process's peak memory, over a short and a long session.
game="$build/host/desktop/korvalo"
echo
for frames in ${RUN_FRAMES:-3000 36000}; do
    mkdir -p "$out/run-$frames"
    "$game" --headless --autoplay --seed 1 --frames "$frames" --report --data-dir "$out/run-$frames" 2>/dev/null |
        tail -n 1 | awk -v frames="$frames" '
        function figure(name, key,   rest) {
            rest = substr($0, index($0, "\"" name "\":{") + length(name) + 4)
            rest = substr(rest, index(rest, "\"" key "\":") + length(key) + 3)
            return rest + 0
        }
        {
            rss = substr($0, index($0, "\"peak_rss_kb\":") + 14) + 0
            printf "run of %d frames: draw calls mean %.2f max %d; frame_ms mean %.2f p99 %.2f max %.2f; peak RSS %.0f MB (%d kB)\n",
                frames, figure("draw_calls", "mean"), figure("draw_calls", "max"), figure("frame_ms", "mean"),
                figure("frame_ms", "p99"), figure("frame_ms", "max"), rss / 1000, rss
        }'
done

# Start-up to the first drawn title frame, whole process, beside a bare context's first pixel, taken
# in turns so that both see the same machine.
bare="$build/bench/korvalo_bare_context_start"
runs=${STARTUP_RUNS:-10}
milliseconds() { local start end; start=$(date +%s%N); "$@" >/dev/null 2>&1; end=$(date +%s%N); echo $(((end - start) / 1000000)); }
for _ in $(seq "$runs"); do
    echo "game $(milliseconds "$game" --headless --frames 1 --data-dir "$out/data")"
    echo "bare $(milliseconds "$bare")"
done | sort -k1,1 -k2n | awk -v n="$runs" '
    { times[$1, ++count[$1]] = $2 }
    # Ifs: mawk, the awk of a Debian install, takes no line break inside a ?: expression.
    function median(kind,   middle) {
        middle = count[kind] / 2
        if (count[kind] % 2) return times[kind, (count[kind] + 1) / 2]
        return (times[kind, middle] + times[kind, middle + 1]) / 2
    }
    END {
        g = median("game"); b = median("bare")
        printf "\nstart-up to the first title frame %.1f ms, bare context and first pixel %.1f ms: %.2fx (medians of %d)\n",
            g, b, (b > 0 ? g / b : 0), n }'
