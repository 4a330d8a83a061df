#!/usr/bin/env bash
# with-wine.sh <build-dir> <command...>
# Runs a command with a headless X server and a persistent wineserver for the
# Wine prefix of that build tree, then stops both, whatever the command did.
# The exit status is the command's.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: with-wine.sh <build-dir> <command...>" >&2; exit 2; }
build=$(cd "$1" && pwd); shift

export WINEPREFIX="$build/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=
displayfile=$(mktemp)

stop_all() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -f "$displayfile"
}
trap stop_all EXIT

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$displayfile" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
[ -s "$displayfile" ] || { echo "with-wine: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"

# Wine's service processes must not inherit our pipes: start them detached.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
/usr/lib/wine/wine64 wineboot -i </dev/null >/dev/null 2>&1
# No window manager runs on this display: Wine must place, maximise and hide
# its windows itself instead of waiting for one to do it. Every Wine process
# reads that once, so a new prefix is booted again after it is set (the
# services that the first boot started, the tray among them, would keep
# waiting for a manager).
x11_key='HKCU\Software\Wine\X11 Driver'
if ! /usr/lib/wine/wine64 reg query "$x11_key" /v Managed </dev/null 2>/dev/null | grep -q 'REG_SZ\s*N'; then
  /usr/lib/wine/wine64 reg add "$x11_key" /v Managed /d N /f </dev/null >/dev/null 2>&1
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
  /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
fi

"$@"
