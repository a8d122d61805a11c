#!/usr/bin/env bash
# Writes the binary fuzz seeds (preferences databases, images) into fuzz/seeds again, from the code
# that makes them; git then shows whether any changed. The text seeds there are written by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan --target korvalo_fuzzers -j "${JOBS:-4}"
build/asan/fuzz/korvalo_fuzz_seeds fuzz/seeds
