#!/usr/bin/env bash
# Runs one fuzz target from the seeds committed in fuzz/seeds/TARGET:
#   run.sh [--fresh] FUZZ_BUILD TARGET WORK_DIR [libFuzzer flags...]
# The flags bound the run (-runs=N or -max_total_time=S). New inputs go to WORK_DIR/corpus, kept
# between runs unless --fresh empties WORK_DIR first, so that what a run tries depends only on the
# seeds and the flags; crashes go to WORK_DIR/artifacts. The exit status is libFuzzer's: non-zero on
# a crash, a leak, a timeout or a sanitizer report.
set -euo pipefail

fresh=false
if [ "${1:-}" = --fresh ]; then
    fresh=true
    shift
fi
if [ $# -lt 3 ]; then
    echo "usage: $0 [--fresh] FUZZ_BUILD TARGET WORK_DIR [libFuzzer flags...]" >&2
    exit 2
fi
build=$1 target=$2 work=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
binary=$build/fuzz_$target
if [ ! -x "$binary" ]; then
    echo "no fuzz target $target in $build" >&2
    exit 2
fi
seeds=$here/seeds/$target
if [ ! -d "$seeds" ]; then
    echo "no seeds for $target in $here/seeds" >&2
    exit 2
fi

$fresh && rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
flags=(-rss_limit_mb=2048 -timeout=20 -print_final_stats=1 -close_fd_mask=2
       -artifact_prefix="$work/artifacts/")
[ -f "$here/dict/$target.dict" ] && flags+=(-dict="$here/dict/$target.dict")

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
exec "$binary" "${flags[@]}" "$@" "$work/corpus" "$seeds"
