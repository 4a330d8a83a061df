#!/usr/bin/env bash
# with-wine.sh [--dpi <dots per inch>] <build-dir> <command...>
# Runs a command with a headless X server and a persistent wineserver for the
# Wine prefix of that build tree, then stops both, whatever the command did.
# The exit status is the command's.
#
# With --dpi (144 for 150 %, 192 for 200 %), the tree's prefix of that scale
# (build/<arch>/wineprefix-<dpi>) and a screen as much larger as a laptop's
# at that scale, so that what fits at 100 % fits there too.
set -euo pipefail
usage="usage: with-wine.sh [--dpi <dots per inch>] <build-dir> <command...>"
dpi=
if [ "${1:-}" = --dpi ]; then
  dpi=${2:-}
  [[ "$dpi" =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }
  shift 2
fi
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
build=$(cd "$1" && pwd); shift
# shellcheck source=scripts/wine-env.sh
. "$(dirname "$0")/wine-env.sh"
if [ -n "$dpi" ] && [ "$dpi" != 96 ]; then
  export WINE_DPI=$dpi
else
  unset WINE_DPI
  dpi=96
fi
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

Xvfb -displayfd 3 -screen 0 "$((1600 * dpi / 96))x$((1000 * dpi / 96))x24" -nolisten tcp 3>"$displayfile" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
[ -s "$displayfile" ] || { echo "with-wine: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"

# No window manager runs on this display.
wine_prepare_prefix unmanaged

"$@"
