#!/usr/bin/env bash
# Runs one fuzz target by hand for longer than the test suite does: scripts/fuzz.sh TARGET SECONDS [libFuzzer flags...]
# Targets: preferences, plist, sheet, image, strings, script. It starts from the committed seeds, and
# the corpus it finds grows in build/asan/fuzz/long/TARGET from one run to the next.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 TARGET SECONDS [libFuzzer flags...]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan --target korvalo_fuzzers -j "${JOBS:-4}"
target=$1 seconds=$2
shift 2
exec fuzz/run.sh build/asan/fuzz "$target" "build/asan/fuzz/long/$target" -max_total_time="$seconds" "$@"
