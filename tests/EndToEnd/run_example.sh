#!/usr/bin/env bash
# Boots an example project in `vornia` against the demo server, runs its script and checks that the
# session showed every line of its expectations: run_example.sh VORNIA SERVER SOURCE NAME runs
# examples/NAME/app with tests/EndToEnd/NAME.vornia and expects each line of tests/EndToEnd/NAME.expect
# in what the session showed, or, for a line "server N TEXT", TEXT on at least N lines of the server's log.
# A fifth argument APP runs examples/APP/app instead: the demo's own walks (NAME "demo-<screens>") use it.
set -euo pipefail
VORNIA="$1"
SERVER="$2"
SOURCE="$3"
NAME="$4"
APP="${5:-$NAME}"
HERE="$(dirname "${BASH_SOURCE[0]}")"
WORK="$(mktemp -d)"
trap 'kill "$SERVER_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# shellcheck source=demo_server.sh
. "$HERE/demo_server.sh"
start_demo_server "$SERVER" "$WORK"

# The demo's own walks run on a copy of the demo bundle with payment keys made for the run.
APP_DIR="$SOURCE/examples/$APP/app"
if [ "$APP" = demo ]; then
  "$SOURCE/scripts/demo-bundle" "$APP_DIR" "$WORK/app"
  APP_DIR="$WORK/app"
fi

# A script names the pictures it picks by their place in the repository.
cd "$SOURCE"
"$VORNIA" run --app "$APP_DIR" --data "$WORK/data" --server "127.0.0.1:$PORT" \
  --script "$HERE/$NAME.vornia" >"$WORK/session.txt" 2>"$WORK/log.txt" || {
  echo "vornia failed"; cat "$WORK/session.txt" "$WORK/log.txt"; exit 1; }

failures=0
while IFS= read -r line; do
  case "$line" in
    '' | '#'*) ;;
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

if [ "$failures" -ne 0 ]; then
  echo "---- session ----"; cat "$WORK/session.txt"
  echo "---- log ----"; tail -50 "$WORK/log.txt"
  exit 1
fi
echo "$NAME passed"
