# Sourced by scripts/run.sh: the demo portal's pages (demo/portal/) served on
# 127.0.0.1 with Python's http.server.
#
#   start_demo_portal <port> <log>  starts the server in the background and
#                                   sets portal_pid; fails, saying why and
#                                   leaving no server behind, unless it is
#                                   this server that answers on the port
#
# Another program may already serve on the port, even another copy of the
# demo: then this server cannot start, and a client would talk to the other.

portal_pages="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/portal"
# The interpreter itself rather than a launcher that may stand for it (pyenv's
# shim runs Python as a child): the server's process id must be Python's, or
# stopping it would leave the server running.
portal_python=$(python3 -c 'import sys; print(sys.executable)')

start_demo_portal() {
  local port=$1 log=$2 probe
  portal_pid=
  "$portal_python" -u -m http.server "$port" --bind 127.0.0.1 --directory "$portal_pages" </dev/null >"$log" 2>&1 &
  portal_pid=$!
  # http.server announces "Serving HTTP" once it holds the port.
  for _ in $(seq 100); do
    grep -q '^Serving HTTP' "$log" && break
    kill -0 "$portal_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q '^Serving HTTP' "$log"; then
    echo "run: port $port of 127.0.0.1 is taken by another program, so the demo portal cannot" \
         "start there ($(tail -n 1 "$log")); stop that program and run again" >&2
    stop_demo_portal
    return 1
  fi
  # A question only this server can have been asked shows that it answers.
  probe="/login/?run=$$-$RANDOM"
  "$portal_python" -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=5)' \
    "http://127.0.0.1:$port$probe" 2>/dev/null || true
  if ! grep -qF "\"GET $probe " "$log"; then
    echo "run: another program answers on 127.0.0.1:$port instead of the demo portal;" \
         "stop that program and run again" >&2
    stop_demo_portal
    return 1
  fi
}

stop_demo_portal() {
  [ -n "$portal_pid" ] || return 0
  kill "$portal_pid" 2>/dev/null || true
  wait "$portal_pid" 2>/dev/null || true
  portal_pid=
}
