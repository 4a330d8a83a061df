#!/usr/bin/env bash
# Builds the client and runs it under Wine against the demo portal
# (demo/portal/, served on 127.0.0.1:8470, the address the client's tail block
# points at by default). With $DISPLAY the client opens there and runs until
# it is closed; without one it runs on a private headless display for a fixed
# time and leaves screenshots in <build>/demo/.
# usage: run.sh [x86_64 | i686]: the 64-bit client (default), or the shipped
# 32-bit one, which runs here through QEMU and is several times slower.
# VELMORA_BUILD_DIR picks another build tree (default build/<arch>).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-x86_64}
case "$arch" in x86_64|i686) ;; *) echo "usage: run.sh [x86_64 | i686]" >&2; exit 2 ;; esac
build=${VELMORA_BUILD_DIR:-$root/build/$arch}
port=8470

echo "run: set-up (scripts/setup.sh): installs what is missing; minutes on a fresh machine"
"$root/scripts/setup.sh"
mkdir -p "$build/demo"
build=$(cd "$build" && pwd)
demo="$build/demo"
# Only the client is needed here, not the tests; configured as build.sh does.
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "run: configuring $build (first run only, seconds)"
  cmake -S "$root" --preset "$arch" -B "$build" >/dev/null
fi
if [ -f "$build/velmora.exe" ]; then
  echo "run: building velmora.exe (log: $demo/build.log)"
else
  echo "run: building velmora.exe, first build: a minute or two (log: $demo/build.log)"
fi
cmake --build "$build" --target velmora --parallel "$(nproc)" >"$demo/build.log" 2>&1 ||
  { tail -n 20 "$demo/build.log" >&2; echo "run: the build failed (log: $demo/build.log)" >&2; exit 1; }
announce_prefix() {
  [ -f "$build/wineprefix/system.reg" ] ||
    echo "run: making the Wine prefix $build/wineprefix (first run only: about 1.3 GB, under a minute)"
}

# shellcheck source=demo/portal.sh
. "$root/demo/portal.sh"
client_pid=
wineserver_started=false
stop_all() {
  if [ -n "$client_pid" ]; then
    kill "$client_pid" 2>/dev/null || true
    wait "$client_pid" 2>/dev/null || true
  fi
  stop_demo_portal
  if $wineserver_started; then "$WINESERVER" -k >/dev/null 2>&1 || true; fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start_demo_portal "$port" "$demo/portal.log" || exit 1
echo "run: demo portal at http://127.0.0.1:$port/login (log: $demo/portal.log)"

if [ -z "${DISPLAY:-}" ]; then
  echo "run: no DISPLAY: the client runs on a private headless display, where Wine has no"
  echo "     HTML engine: the pages are fetched but not drawn, so both page areas stay blank"
  announce_prefix
  "$root/scripts/with-wine.sh" "$build" bash "$root/demo/headless-session.sh" "$build/velmora.exe" "$demo"
  echo "run: screenshots in $demo/: login.png (login window) and game.png (game window)"
  exit 0
fi

# shellcheck source=scripts/wine-env.sh
. "$root/scripts/wine-env.sh"
wine_env "$build"
wine_has_html_engine ||
  echo "run: Wine has no HTML engine here (no Wine Gecko): the login page area stays empty"
wineserver_started=true
announce_prefix
wine_prepare_prefix
echo "run: the client opens on $DISPLAY; close it to end the demo"
"$WINE" "$build/velmora.exe" </dev/null >"$demo/client.log" 2>&1 &
client_pid=$!
wait "$client_pid" || echo "run: the client ended with status $? (its output: $demo/client.log)"
client_pid=
