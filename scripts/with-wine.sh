#!/usr/bin/env bash
# with-wine.sh <build-dir> <command...>
# Runs a command with a headless X server and a persistent wineserver for the
# Wine prefix of that build tree, then stops both, whatever the command did.
# The exit status is the command's.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: with-wine.sh <build-dir> <command...>" >&2; exit 2; }
build=$(cd "$1" && pwd); shift
# shellcheck source=scripts/wine-env.sh
. "$(dirname "$0")/wine-env.sh"
# The tests run without an HTML engine whatever is installed: they test the
# browser control as it is without one.
wine_env "$build" without-html

xvfb_pid=
displayfile=$(mktemp)
stop_all() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -f "$displayfile"
}
trap stop_all EXIT

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$displayfile" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
[ -s "$displayfile" ] || { echo "with-wine: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"

# No window manager runs on this display.
wine_prepare_prefix unmanaged

"$@"
