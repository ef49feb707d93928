#!/usr/bin/env bash
# The console at a terminal (a pseudo-terminal that `script` holds), typed into as a person would:
# - the prompt shows while the start pages run: `screen` shows the splash, a tap reaches its page, and the
#   first screen is told once they end (the splash runs about 8 s, the prompt shows within a second);
# - bytes that are no UTF-8 text are refused with their line, and leave the next line as typed;
# - Ctrl-C while the start waits for a server that does not answer ends the run in order, with a word.
# Usage: run_terminal_session.sh VORNIA SERVER SOURCE
set -euo pipefail
VORNIA="$1"
SERVER="$2"
SOURCE="$3"
WORK="$(mktemp -d)"
VORNIA_PID=""
SERVER_PID=""
finish() {
  exec 3>&- 2>/dev/null || true
  [ -z "$VORNIA_PID" ] || kill "$VORNIA_PID" 2>/dev/null || true
  # A stopped server takes the signal once it goes on.
  [ -z "$SERVER_PID" ] || { kill -CONT "$SERVER_PID" 2>/dev/null; kill "$SERVER_PID" 2>/dev/null; } || true
  rm -rf "$WORK"
}
trap finish EXIT

# shellcheck source=demo_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/demo_server.sh"
start_demo_server "$SERVER" "$WORK"
"$SOURCE/scripts/demo-bundle" "$SOURCE/examples/demo/app" "$WORK/app"

# Starts vornia at a terminal of its own on the data folder DATA; what the terminal shows goes to
# WORK/DATA.txt, what is typed is written to descriptor 3.
start_at_terminal() {
  SESSION="$WORK/$1.txt"
  : >"$SESSION"
  MARK=0
  rm -f "$WORK/input"
  mkfifo "$WORK/input"
  LC_ALL=C.UTF-8 script -qfec "$(printf '%q ' "$VORNIA" run --app "$WORK/app" --data "$WORK/$1" --server "127.0.0.1:$PORT")" \
    /dev/null <"$WORK/input" >"$SESSION" 2>&1 &
  VORNIA_PID=$!
  exec 3>"$WORK/input"
}

# Waits until the terminal shows TEXT after what was typed last; fails when it has not within a minute.
await() {
  for _ in $(seq 1 600); do
    tail -c "+$((MARK + 1))" "$SESSION" | grep -qF -- "$1" && return 0
    kill -0 "$VORNIA_PID" 2>/dev/null || break
    sleep 0.1
  done
  tail -c "+$((MARK + 1))" "$SESSION" | grep -qF -- "$1" && return 0
  echo "the terminal did not show: $1"
  echo "---- terminal ----"; cat -v "$SESSION"
  exit 1
}

# Types KEYS (Enter is "\r"); what shows from here on answers them.
type_keys() {
  MARK="$(stat -c %s "$SESSION")"
  printf '%b' "$1" >&3
}

# The session's end status.
ended_with() {
  local status=0
  wait "$VORNIA_PID" || status=$?
  VORNIA_PID=""
  exec 3>&-
  [ "$status" -eq "$1" ] || { echo "vornia ended with $status, not $1"; cat -v "$SESSION"; exit 1; }
}

# The start pages at the prompt: the splash shows, and a tap lands on its page, not on the home page below.
start_at_terminal data
await "vornia> "
if grep -qF "screen Home_PageLayout" "$SESSION"; then
  echo "the first screen showed before the prompt"; cat -v "$SESSION"; exit 1
fi
type_keys 'screen\r'
await "  SplashView (0,0,320,480) at (0,0,320,480)"
type_keys 'tap at 160 240\r'
await 'at 160,240'
# The splash's first page (#100), or its second (#101) had its timer turned the page already.
grep -qE 'tapped Button \([0-9,]+\) #10[01] at 160,240' "$SESSION" ||
  { echo "the tap did not reach the splash"; cat -v "$SESSION"; exit 1; }
await "vornia: the application is running"
grep -qF "Window (0,0,320,480) screen Home_PageLayout" "$SESSION" ||
  { echo "the first screen was not told when the start pages ended"; cat -v "$SESSION"; exit 1; }
# Bytes that are no UTF-8 text stay in the line they were typed in, which is refused whole: the next line
# is exactly what was typed.
type_keys 'tap ab\xc3\r'
await "error: the line holds bytes that are not UTF-8 text: nothing was done"
type_keys 'tap cd\r'
await 'error: no visible view shows "cd"'
type_keys 'quit\r'
await "bye"
ended_with 0

# Ctrl-C while the start waits: the server takes the connections but answers none.
kill -STOP "$SERVER_PID"
start_at_terminal stalled
await "the log goes to"
type_keys '\003'
await "vornia: Ctrl-C ended the run while it started"
ended_with 130
echo "the session at a terminal passed"
