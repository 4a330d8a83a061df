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

"$root/scripts/setup.sh"
# Only the client is needed here, not the tests; configured as build.sh does.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target velmora --parallel "$(nproc)"
build=$(cd "$build" && pwd)
demo="$build/demo"
mkdir -p "$demo"

server_pid=
client_pid=
stop_pid() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
wineserver_started=false
stop_all() {
  stop_pid "$client_pid"
  stop_pid "$server_pid"
  if $wineserver_started; then "$WINESERVER" -k >/dev/null 2>&1 || true; fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/demo/portal" \
  </dev/null >"$demo/portal.log" 2>&1 &
server_pid=$!
portal_answers() {
  python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=2)' \
    "http://127.0.0.1:$port/login/" 2>/dev/null
}
for _ in $(seq 50); do
  portal_answers && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "run: the demo portal could not start on 127.0.0.1:$port (is the port taken?):" >&2
    tail -n 1 "$demo/portal.log" >&2
    exit 1
  fi
  sleep 0.1
done
portal_answers ||
  { echo "run: the demo portal does not answer on 127.0.0.1:$port" >&2; exit 1; }
echo "run: demo portal at http://127.0.0.1:$port/login (log: $demo/portal.log)"

if [ -z "${DISPLAY:-}" ]; then
  echo "run: no DISPLAY: the client runs on a private headless display"
  echo "run: Wine runs there without an HTML engine: the browser fetches the pages but"
  echo "     draws nothing, so the login page area stays empty and nobody can click"
  echo "     \"play\"; the hand-over is driven by a copy of the client whose login page"
  echo "     is the game's address"
  "$root/scripts/with-wine.sh" "$build" bash "$root/demo/headless-session.sh" "$build/velmora.exe" "$demo"
  echo "run: screenshots in $demo/ (login.png, game.png)"
  exit 0
fi

# shellcheck source=scripts/wine-env.sh
. "$root/scripts/wine-env.sh"
wine_env "$build"
wine_has_html_engine ||
  echo "run: Wine has no HTML engine here (no Wine Gecko): the login page area stays empty"
wineserver_started=true
wine_prepare_prefix
echo "run: the client opens on $DISPLAY; close it to end the demo"
"$WINE" "$build/velmora.exe" </dev/null >"$demo/client.log" 2>&1 &
client_pid=$!
wait "$client_pid" || echo "run: the client ended with status $? (its output: $demo/client.log)"
client_pid=
