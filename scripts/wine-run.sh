#!/usr/bin/env bash
# Runs one Windows program under Wine for CTest. The program's standard
# streams are detached from the caller (into a file that is replayed
# afterwards), so that no Wine process ever holds the test runner's pipes.
# Expects WINEPREFIX and DISPLAY from scripts/test.sh.
set -u
: "${WINEPREFIX:?run the tests through scripts/test.sh}"
# shellcheck source=scripts/wine-env.sh
. "$(dirname "$0")/wine-env.sh"
wine_settings without-html

out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$WINE" "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
exit $rc
