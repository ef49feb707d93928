#!/usr/bin/env bash
# Runs the demo tour against a hostile server: run_mutated_tour.sh VORNIA SERVER SOURCE KIND[:SEED] [WALK]
# [SHOWS] has the demo server damage every reply one way (see vornia-demo-server --help) and passes when
# the runtime ends by itself: error lines and alerts are fine, a signal, an abort or a hang is not. WALK is
# the script walked (tests/EndToEnd/tour.vornia by default); when SHOWS is given, the session must show it
# too (what the person is told of the damage).
set -uo pipefail
VORNIA="$1"
SERVER="$2"
SOURCE="$3"
MUTATION="$4"
WALK="${5:-$SOURCE/tests/EndToEnd/tour.vornia}"
SHOWS="${6:-}"
LIMIT="${VORN_MUTATED_TOUR_SECONDS:-480}"
WORK="$(mktemp -d)"
trap 'kill "$SERVER_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# shellcheck source=demo_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/demo_server.sh"
start_demo_server "$SERVER" "$WORK" --mutate "$MUTATION" || exit 1

cd "$SOURCE" || exit 1
timeout --signal=KILL "$LIMIT" "$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/data" \
  --server "127.0.0.1:$PORT" --script "$WALK" >"$WORK/session.txt" 2>"$WORK/log.txt"
status=$?
if [ "$status" -ge 124 ]; then
  if [ "$status" -eq 137 ]; then
    echo "the runtime hung (no end within $LIMIT s) walking $WALK with replies mutated by $MUTATION"
  else
    echo "the runtime ended with status $status (a signal or an abort) walking $WALK with replies mutated by $MUTATION"
  fi
  echo "---- session (last lines) ----"; tail -40 "$WORK/session.txt"
  echo "---- log (last lines) ----"; tail -40 "$WORK/log.txt"
  exit 1
fi
if [ -n "$SHOWS" ] && ! grep -qF -- "$SHOWS" "$WORK/session.txt"; then
  echo "the session never showed \"$SHOWS\" walking $WALK with replies mutated by $MUTATION"
  echo "---- session (last lines) ----"; tail -40 "$WORK/session.txt"
  echo "---- log (last lines) ----"; tail -40 "$WORK/log.txt"
  exit 1
fi
echo "$MUTATION, $(basename "$WALK"): the runtime ended by itself (status $status) after $SECONDS s"
