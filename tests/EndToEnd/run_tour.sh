#!/usr/bin/env bash
# Runs the demo's start end to end: the demo server on a free port, refused the ways a person can get
# wrong (a second server on its port, a data folder of other files, a missing script, a server that
# refuses), then `vornia` with the tour script, twice on the same data. The demo's screens are walked by
# the demo-*.vornia walks (run_example.sh).
set -euo pipefail
VORNIA="$1"
SERVER="$2"
SOURCE="$3"
WORK="$(mktemp -d)"
trap 'kill "$SERVER_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# shellcheck source=demo_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/demo_server.sh"
start_demo_server "$SERVER" "$WORK"

# A second server on the port in use is refused with the system's reason, rather than sharing the port
# and taking half the requests; it ends at once (the time limit only ends a server that listens wrongly).
if timeout 10 "$SERVER" --port "$PORT" --uploads "$WORK/second-uploads" >"$WORK/second.txt" 2>&1; then
  echo "a second demo server ran on the port in use"; cat "$WORK/second.txt"; exit 1
fi
grep -qxF "cannot listen on 127.0.0.1:$PORT: Address already in use" "$WORK/second.txt" || {
  echo "the second server was not refused with the reason:"; cat "$WORK/second.txt"; exit 1; }
# The refused server leaves no uploads folder behind.
[ ! -e "$WORK/second-uploads" ] || { echo "the refused server left its uploads folder behind"; exit 1; }

# A data folder that holds someone else's files is refused with a message, and nothing in it changes.
mkdir -p "$WORK/home"
echo "keep" >"$WORK/home/notes.txt.tmp.1.0"
chmod 644 "$WORK/home/notes.txt.tmp.1.0"
if "$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/home" --server "127.0.0.1:$PORT" \
  --script /dev/null >/dev/null 2>"$WORK/refused.txt"; then
  echo "vornia took a folder of other files as its data folder"; exit 1
fi
grep -qF "holds files that are not the application's" "$WORK/refused.txt" || {
  echo "no clear refusal:"; cat "$WORK/refused.txt"; exit 1; }
[ "$(ls -A "$WORK/home")" = "notes.txt.tmp.1.0" ] && [ "$(stat -c %a "$WORK/home/notes.txt.tmp.1.0")" = 644 ] || {
  echo "the refused folder changed"; ls -la "$WORK/home"; exit 1; }

# A script that cannot be read is refused before the application starts: nothing is asked of the server
# and no data folder is made.
if "$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/unused" --server "127.0.0.1:$PORT" \
  --script "$WORK/missing.vornia" >/dev/null 2>"$WORK/unread.txt"; then
  echo "vornia ran a script that does not exist"; exit 1
fi
grep -qF "cannot read the script $WORK/missing.vornia: there is no such file" "$WORK/unread.txt" || {
  echo "no clear refusal of the missing script:"; cat "$WORK/unread.txt"; exit 1; }
if grep -qF "vornia: ready" "$WORK/unread.txt" || [ -e "$WORK/unused" ]; then
  echo "the application started before the missing script was refused"; cat "$WORK/unread.txt"; exit 1
fi

# A server that refuses the connection: the start-up line says the start-up requests failed rather than
# that they were answered, and the alerts the start-up raised are named before the script's first command.
"$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/refused-server" --server 127.0.0.1:1 \
  --script /dev/null >"$WORK/refused-server.txt" 2>"$WORK/refused-server.log" || {
  echo "vornia failed against a refused server"; cat "$WORK/refused-server.txt" "$WORK/refused-server.log"; exit 1; }
grep -qF "(start-up requests failed: the server could not be reached, root container built)" \
  "$WORK/refused-server.log" || {
  echo "the start-up line did not say the requests failed:"; grep -F "vornia: " "$WORK/refused-server.log"; exit 1; }
# The form descriptions fail side by side: one alert says so, not one per form.
[ "$(grep -cxF 'raised AlertView "" "网络不给力，请稍后再试" [0] 确定' "$WORK/refused-server.txt")" -eq 1 ] || {
  echo "the start-up's failure was not named once:"; cat "$WORK/refused-server.txt"; exit 1; }

# The tour names the pictures it picks by their place in the repository.
cd "$SOURCE"
"$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/data" --server "127.0.0.1:$PORT" \
  --script "$SOURCE/tests/EndToEnd/tour.vornia" >"$WORK/session.txt" 2>"$WORK/log.txt" || {
  echo "vornia failed"; cat "$WORK/session.txt" "$WORK/log.txt"; exit 1; }

failures=0
expect() {
  if ! grep -qF -- "$1" "$WORK/session.txt"; then
    echo "missing from the session: $1"
    failures=$((failures + 1))
  fi
}
# The tour waited for the home screen instead of guessing how long the splash lasts.
expect '"绿茶" showed after'
# The application asks for the location at start; allowed, the device's position reaches it.
expect 'the application asks to use the location while in use (it waits for location allow|deny)'
expect 'allowed the location while in use'
expect 'location delivered'
if grep -qF 'error:' "$WORK/session.txt"; then echo "the session reported an error"; failures=$((failures + 1)); fi
# A bundle without a database of its own is the usual case, not an error.
if grep -q 'holds no model.sqlite' "$WORK/log.txt"; then echo "start-up logged a missing bundle database as an error"; failures=$((failures + 1)); fi
# The server's log is plain text, also for failures of compressed replies.
if LC_ALL=C grep -q '[[:cntrl:]]' "$WORK/server.log"; then echo "the server's log holds control bytes"; failures=$((failures + 1)); fi
# The application asked the server for its start-up data.
grep -q 'tabs_getAnimation.action' "$WORK/server.log" || { echo "no splash request reached the server"; failures=$((failures + 1)); }

# A phone remembers the answer: the next start on the same data asks nothing, and a position reaches the
# application at once.
printf 'wait until 绿茶\nlocation 30.2590 120.1480\nquit\n' >"$WORK/again.vornia"
"$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/data" --server "127.0.0.1:$PORT" \
  --script "$WORK/again.vornia" >"$WORK/again.txt" 2>>"$WORK/log.txt" || {
  echo "vornia failed on the tour's data"; cat "$WORK/again.txt"; failures=$((failures + 1)); }
if grep -qF 'asks to use the location' "$WORK/again.txt" || ! grep -qxF 'location delivered' "$WORK/again.txt"; then
  echo "the second start on the tour's data did not remember the location's answer:"; cat "$WORK/again.txt"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "---- session ----"; cat "$WORK/session.txt"
  echo "---- log ----"; tail -50 "$WORK/log.txt"
  exit 1
fi
echo "tour passed"
