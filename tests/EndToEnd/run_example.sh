#!/usr/bin/env bash
# Boots an example project in `vornia` against the demo server, runs its script and checks that the
# session showed every line of its expectations: run_example.sh VORNIA SERVER SOURCE NAME runs
# examples/NAME/app with tests/EndToEnd/NAME.vornia and expects each line of tests/EndToEnd/NAME.expect
# in what the session showed, or, for a line "server N TEXT", TEXT on at least N lines of the server's log,
# or, for a line "absent TEXT", TEXT nowhere in what the session showed. "$PORT" in a line stands for the
# demo server's port of the run.
# A fifth argument APP runs examples/APP/app instead: the walks through one group of screens (NAME
# "demo-<screens>", "home-layout14-<screens>"...) use it. A walk with the line "# needs: chat" runs with
# the demo's chat server and agent (scripts/demo-chat). A walk with lines "# without: PATH" runs on the
# bundle without those files (PATH within the bundle), as a project that lacks them would.
set -euo pipefail
VORNIA="$1"
SERVER="$2"
SOURCE="$3"
NAME="$4"
APP="${5:-$NAME}"
HERE="$(dirname "${BASH_SOURCE[0]}")"
WORK="$(mktemp -d)"
# shellcheck source=../../scripts/demo-chat
. "$3/scripts/demo-chat"
trap 'kill "$SERVER_PID" 2>/dev/null || true; stop_demo_chat; rm -rf "$WORK"' EXIT

# shellcheck source=demo_server.sh
. "$HERE/demo_server.sh"
start_demo_server "$SERVER" "$WORK"

# Every bundle runs as scripts/demo runs it: a copy with the demo's settings and payment keys made for
# the run.
"$SOURCE/scripts/demo-bundle" "$SOURCE/examples/$APP/app" "$WORK/app"
APP_DIR="$WORK/app"
while IFS= read -r left_out; do
  [ -e "$APP_DIR/$left_out" ] || { echo "$NAME: the bundle has no $left_out to leave out"; exit 1; }
  rm -rf "${APP_DIR:?}/$left_out"
done < <(sed -n 's/^# without: //p' "$HERE/$NAME.vornia")
if grep -qx '# needs: chat' "$HERE/$NAME.vornia"; then
  command -v prosody >/dev/null 2>&1 || { echo "$NAME needs prosody"; exit 1; }
  start_demo_chat "$WORK" "$APP_DIR" "$(dirname "$SERVER")/../vornia-chat-agent/vornia-chat-agent" \
    "$WORK/server.log"
  [ "${#DEMO_CHAT_PIDS[@]}" -eq 2 ] || { echo "the demo's chat did not start"; cat "$WORK"/chat/*.log; exit 1; }
fi

# A script names the pictures it picks by their place in the repository.
cd "$SOURCE"
"$VORNIA" run --app "$APP_DIR" --data "$WORK/data" --server "127.0.0.1:$PORT" \
  --script "$HERE/$NAME.vornia" >"$WORK/session.txt" 2>"$WORK/log.txt" || {
  echo "vornia failed"; cat "$WORK/session.txt" "$WORK/log.txt"; exit 1; }

failures=0
while IFS= read -r line; do
  line="${line//\$PORT/$PORT}"
  case "$line" in
    '' | '#'*) ;;
    'absent '*)
      # "absent TEXT": the session never showed TEXT.
      if grep -qF -- "${line#absent }" "$WORK/session.txt"; then
        echo "the session showed ${line#absent }"
        failures=$((failures + 1))
      fi
      ;;
    'server '*)
      # "server N TEXT": the server's log holds TEXT on at least N lines.
      read -r _ least text <<<"$line"
      if [ "$(grep -cF -- "$text" "$WORK/server.log")" -lt "$least" ]; then
        echo "the server saw $text fewer than $least times"
        failures=$((failures + 1))
      fi
      ;;
    *)
      if ! grep -qF -- "$line" "$WORK/session.txt"; then
        echo "missing from the session: $line"
        failures=$((failures + 1))
      fi
      ;;
  esac
done <"$HERE/$NAME.expect"
if grep -qF 'error:' "$WORK/session.txt"; then echo "the session reported an error"; failures=$((failures + 1)); fi
# A bundle without a database of its own is the usual case, not an error.
if grep -q 'holds no model.sqlite' "$WORK/log.txt"; then echo "start-up logged a missing bundle database as an error"; failures=$((failures + 1)); fi
# The server's log is plain text, also for failures of compressed replies.
if LC_ALL=C grep -q '[[:cntrl:]]' "$WORK/server.log"; then echo "the server's log holds control bytes"; failures=$((failures + 1)); fi

if [ "$failures" -ne 0 ]; then
  echo "---- session ----"; cat "$WORK/session.txt"
  echo "---- log ----"; tail -50 "$WORK/log.txt"
  exit 1
fi
echo "$NAME passed"
