#!/usr/bin/env bash
# Installs what is missing, builds both targets and runs every test of each
# build under Wine: the x86_64 suite, then the i686 suite (the shipped
# client; 32-bit Wine runs under QEMU, much slower). Ends with one line for
# both and fails when either suite does. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" x86_64 i686

passed=0 failed=0 status=0
for arch in x86_64 i686; do
  build="$root/build/$arch"
  log="$build/Testing/suite.log"
  mkdir -p "$build/Testing"
  echo "test: the $arch suite"
  start=$SECONDS
  if ! "$root/scripts/with-wine.sh" "$build" \
       ctest --test-dir "$build" --output-on-failure --parallel 2 "$@" 2>&1 | tee "$log"; then
    status=1
  fi
  # ctest's summary: "NN% tests passed, F tests failed out of T".
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1 || true)
  if [ -z "$summary" ]; then
    echo "test: the $arch suite ended without a summary" >&2
    failed=$((failed + 1)) status=1
  else
    f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
    t=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
    passed=$((passed + t - f)) failed=$((failed + f))
  fi
  echo "test: the $arch suite took $((SECONDS - start)) s"
done

echo "test: both builds: $passed passed, $failed failed"
[ "$failed" -eq 0 ] || status=1
exit $status
