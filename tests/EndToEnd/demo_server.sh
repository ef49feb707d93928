# Starts the demo server on a free port for an end-to-end run (sourced): `start_demo_server SERVER WORK
# [OPTION...]` leaves the server's pid in SERVER_PID, its port in PORT and its log in WORK/server.log.
start_demo_server() {
  # The log exists before the server starts, so the wait below never reads a file not yet made.
  : >"$2/server.log"
  "$1" --port 0 --uploads "$2/uploads" "${@:3}" >"$2/server.log" 2>&1 &
  SERVER_PID=$!
  PORT=""
  for _ in $(seq 1 100); do
    PORT="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$2/server.log" | head -n 1)"
    [ -n "$PORT" ] && return 0
    sleep 0.1
  done
  echo "the demo server did not start"
  cat "$2/server.log"
  return 1
}
