#!/usr/bin/env bash
# Builds the benchmarks for x86_64 and runs them under Wine. Extra arguments
# go to velmora_bench (a filter on group names). BENCH_BUILD_DIR picks
# another build tree than build/x86_64.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BENCH_BUILD_DIR:-$root/build/x86_64}"

"$root/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" --preset x86_64 -B "$build" >/dev/null
fi
cmake --build "$build" --target velmora_bench --parallel "$(nproc)"
# The shipped clients' sizes, for the targets scripts/build.sh has built.
for arch in i686 x86_64; do
  exe="$root/build/$arch/velmora.exe"
  if [ -f "$exe" ]; then
    echo "shipped velmora.exe, $arch: $(stat -c %s "$exe") bytes (built $(date -u -r "$exe" '+%F %R UTC'))"
  fi
done
"$root/scripts/with-wine.sh" "$build" "$root/scripts/wine-run.sh" "$build/bench/velmora_bench.exe" "$@"
