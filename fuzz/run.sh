#!/usr/bin/env bash
# Runs one fuzz target for a bounded time: run.sh FUZZ_BUILD TARGET SECONDS WORK_DIR [libFuzzer flags...]
# New inputs go to WORK_DIR/corpus (kept between runs), crashes to WORK_DIR/artifacts. The exit
# status is libFuzzer's: non-zero on a crash, a leak, a timeout or a sanitizer report.
set -euo pipefail

if [ $# -lt 4 ]; then
    echo "usage: $0 FUZZ_BUILD TARGET SECONDS WORK_DIR [libFuzzer flags...]" >&2
    exit 2
fi
build=$1 target=$2 seconds=$3 work=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
binary=$build/fuzz_$target
if [ ! -x "$binary" ]; then
    echo "no fuzz target $target in $build" >&2
    exit 2
fi

mkdir -p "$work/corpus" "$work/artifacts"
flags=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 -close_fd_mask=2
       -artifact_prefix="$work/artifacts/")
[ -f "$here/dict/$target.dict" ] && flags+=(-dict="$here/dict/$target.dict")
seeds=()
[ -d "$build/seeds/$target" ] && seeds+=("$build/seeds/$target")

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
exec "$binary" "${flags[@]}" "$@" "$work/corpus" "${seeds[@]}"
