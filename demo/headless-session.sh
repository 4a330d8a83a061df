#!/usr/bin/env bash
# headless-session.sh <client.exe> <screenshot-dir>
# Runs inside scripts/with-wine.sh (DISPLAY, WINEPREFIX and a wineserver are
# set up): shows the client on that private display for a fixed time,
# photographs its login window, then drives one hand-over with a copy of the
# client and photographs the game window. Each client is stopped by its pid.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: headless-session.sh <client.exe> <screenshot-dir>" >&2; exit 2; }
exe=$1
shots=$2
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/wine-env.sh
. "$root/scripts/wine-env.sh"
run_seconds=${VELMORA_DEMO_SECONDS:-15}
[[ $run_seconds =~ ^[1-9][0-9]{0,3}$ ]] ||
  { echo "demo: VELMORA_DEMO_SECONDS must be a whole number of seconds, 1 to 9999" >&2; exit 2; }
# The portal's root page is its game page.
game_url="http://127.0.0.1:8470/?client=pc"
service_url="http://127.0.0.1:8470/service"

client_pid=
stop_client() {
  if [ -n "$client_pid" ]; then
    kill "$client_pid" 2>/dev/null || true
    wait "$client_pid" 2>/dev/null || true
    client_pid=
  fi
}
trap stop_client EXIT

visible_window() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true
}

# Waits up to the run time for a visible window titled exactly $1, lets the
# windows settle and paint for the run time, and prints the window's id then
# (Wine may have replaced the X window meanwhile).
wait_for_window() {
  local title=$1 id=
  for _ in $(seq $((run_seconds * 2))); do
    id=$(visible_window "$title")
    [ -n "$id" ] && break
    sleep 0.5
  done
  [ -n "$id" ] || return 1
  sleep "$run_seconds"
  id=$(visible_window "$title")
  [ -n "$id" ] || return 1
  echo "$id"
}

# The screen is photographed rather than the window alone, so that the owned
# popups lying over the window are in the picture too.
photograph() {
  local id=$1 out=$2 geometry X= Y= WIDTH= HEIGHT=
  geometry=$(xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$') || return 1
  eval "$geometry"
  [ -n "$WIDTH" ] && [ -n "$HEIGHT" ] || return 1
  import -window root "$out.screen.png"
  convert "$out.screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
  rm -f "$out.screen.png"
}

# run_client <exe> <window title> <picture> <log>
run_client() {
  local id
  "$WINE" "$1" </dev/null >"$4" 2>&1 &
  client_pid=$!
  if ! id=$(wait_for_window "$2"); then
    echo "demo: no window \"$2\" appeared within ${run_seconds} s (client output: $4)" >&2
    stop_client
    return 1
  fi
  if ! photograph "$id" "$3"; then
    echo "demo: the window \"$2\" went away before its screenshot (client output: $4)" >&2
    stop_client
    return 1
  fi
  echo "demo: screenshot of the window \"$2\": $3"
  stop_client
}

mkdir -p "$shots"
rm -f "$shots/login.png" "$shots/game.png"
echo "demo: running the client for ${run_seconds} s on a private display"
run_client "$exe" "Velmora" "$shots/login.png" "$shots/login.log"

# Nobody can click the portal's "play" link here, so a copy of the client
# whose login page is the game's own address stands in for it: its first
# navigation already carries the keyword and hands over to the game window.
handover="$shots/velmora-handover.exe"
cp "$exe" "$handover"
python3 "$root/scripts/append-tail-block.py" "$handover" "$game_url" "$service_url"
echo "demo: driving the hand-over with a copy whose login page is $game_url"
run_client "$handover" "korvane" "$shots/game.png" "$shots/game.log"
