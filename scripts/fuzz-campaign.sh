#!/usr/bin/env bash
# fuzz-campaign.sh [--check] [MINUTES] [ARCH]
#
# A long random-input campaign, not run by CI: the fuzz test program
# (tests/fuzz) runs each entry point for a minute at a time, with fresh seeds
# every round, under Wine's heap checker, until MINUTES (default 60) of inputs
# are done on the ARCH build (default x86_64; build it first). It uses one
# core.
#
# Wine's heap checker (WINEDEBUG=warn+heap) fills block tails and freed
# blocks and delays frees, but checks them only when HeapValidate is called:
# so the program validates every heap after each input and each C++ block
# as it is freed. Wine switches its debug channels off when stderr is
# /dev/null, so stderr goes to a file. A run fails on any err:heap or
# warn:heap line, a damaged block, a crash, a failed check, or an input over
# its time limit (exit 124). At the end the counts per entry point are
# printed: inputs, crashes, hangs, heap errors, failed checks. Logs of every
# failing run stay in build/ARCH/fuzz-campaign/, which also holds the
# campaign's own Wine prefix: the suite and other commands can use the
# build tree's prefix meanwhile (with-wine.sh stops the wineserver of the
# prefix it runs in, whoever started it).
#
# --check first plants a double free, a tail overwrite and an over-read,
# one run each, and stops unless every one of them is seen.
#
# A failing input is rerun alone with the seed it names:
#   VELMORA_FUZZ_FIRST_SEED=N VELMORA_FUZZ_SECONDS=0 scripts/with-wine.sh build/x86_64 \
#     scripts/wine-run.sh build/x86_64/tests/fuzz/fuzz_tests.exe --gtest_filter='*.ENTRY'
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--inside" ]; then
  shift
  # with-wine.sh has set the environment up; this names the loader.
  # shellcheck source=scripts/wine-env.sh
  . "$root/scripts/wine-env.sh"
  check=$1 minutes=$2 build=$3
  exe="$build/tests/fuzz/fuzz_tests.exe"
  logs="$build/fuzz-campaign"
  entries=(Markup Settings TailBlock Archive Pictures ImageDescriptors HtmlText WholeSkins)
  round_seconds=${VELMORA_FUZZ_ROUND:-60}

  # run ENTRY FIRST_SEED SECONDS [PLANT]: one process, with the heap
  # checker's messages on; sets rc, out, err.
  run() {
    out="$logs/run.out" err="$logs/run.err"
    set +e
    WINEDEBUG=warn+heap VELMORA_FUZZ_HEAPCHECK=1 VELMORA_FUZZ_FIRST_SEED=$2 VELMORA_FUZZ_SECONDS=$3 \
      VELMORA_FUZZ_PLANT=${4:-} "$WINE" "$exe" --gtest_filter="*.$1" </dev/null >"$out" 2>"$err"
    rc=$?
    set -e
  }
  heap_lines() { grep -cE 'err:heap|warn:heap|fuzz: damaged block' "$err" || true; }

  if [ "$check" = 1 ]; then
    for fault in double-free tail-overwrite over-read; do
      run Markup 1 1 "$fault"
      heap=$(heap_lines)
      seen=
      [ "$heap" -gt 0 ] && seen="$heap heap lines"
      if [ "$rc" -ne 0 ]; then seen="${seen:+$seen, }exit $rc"; fi
      cp "$out" "$logs/planted-$fault.out"; cp "$err" "$logs/planted-$fault.err"
      if [ -z "$seen" ]; then
        echo "campaign: a planted $fault went unseen" >&2
        exit 1
      fi
      echo "campaign: planted $fault seen ($seen)"
    done
  fi

  declare -A inputs crashes hangs heaps failures
  for e in "${entries[@]}"; do inputs[$e]=0 crashes[$e]=0 hangs[$e]=0 heaps[$e]=0 failures[$e]=0; done
  total=0 round=0 limit=$((minutes * 60))
  start=$SECONDS
  while [ $((SECONDS - start)) -lt "$limit" ]; do
    round=$((round + 1))
    for e in "${entries[@]}"; do
      [ $((SECONDS - start)) -lt "$limit" ] || break
      first=$((round * 50000000 + 1))
      run "$e" "$first" "$round_seconds"
      count=$(sed -nE "s/^FUZZ $e: ([0-9]+) inputs.*/\1/p" "$out" | tail -n1)
      # A run that ended early names the input it ended at.
      if [ -z "$count" ]; then
        last=$(grep -oE "$e seed [0-9]+" "$out" | tail -n1 | grep -oE '[0-9]+$' || true)
        count=$(( ${last:-$first} - first + 1 ))
      fi
      heap=$(heap_lines)
      bad=
      if [ "$rc" -eq 124 ]; then hangs[$e]=$((hangs[$e] + 1)); bad=hang
      elif grep -q 'FUZZ FAILED' "$out"; then failures[$e]=$((failures[$e] + 1)); bad=failure
      elif [ "$rc" -ne 0 ]; then crashes[$e]=$((crashes[$e] + 1)); bad="crash (exit $rc)"
      elif ! grep -q "^FUZZ $e: " "$out"; then crashes[$e]=$((crashes[$e] + 1)); bad="ended without its counts"
      fi
      if [ "$heap" -gt 0 ]; then heaps[$e]=$((heaps[$e] + heap)); bad="${bad:+$bad, }$heap heap lines"; fi
      inputs[$e]=$((inputs[$e] + count))
      total=$((total + count))
      if [ -n "$bad" ]; then
        cp "$out" "$logs/$e-$first.out"; cp "$err" "$logs/$e-$first.err"
        echo "campaign: $e from seed $first: $bad (logs in $logs/$e-$first.*)"
      fi
      echo "campaign: $(date +%H:%M:%S) round $round $e: $count inputs"
    done
  done

  echo "campaign: $(( (SECONDS - start) / 60 )) minutes, $total inputs"
  printf '%-18s %10s %8s %6s %12s %14s\n' "entry point" inputs crashes hangs "heap errors" "failed checks"
  status=0
  for e in "${entries[@]}"; do
    printf '%-18s %10d %8d %6d %12d %14d\n' "$e" "${inputs[$e]}" "${crashes[$e]}" "${hangs[$e]}" "${heaps[$e]}" \
      "${failures[$e]}"
    [ $((crashes[$e] + hangs[$e] + heaps[$e] + failures[$e])) -eq 0 ] || status=1
  done
  exit $status
fi

check=0
[ "${1:-}" = "--check" ] && { check=1; shift; }
minutes=${1:-60}
arch=${2:-x86_64}
build="$root/build/$arch"
[ -f "$build/tests/fuzz/fuzz_tests.exe" ] || { echo "campaign: build $arch first (scripts/build.sh $arch)" >&2; exit 2; }
mkdir -p "$build/fuzz-campaign"
exec "$root/scripts/with-wine.sh" "$build/fuzz-campaign" bash "$0" --inside "$check" "$minutes" "$build"
