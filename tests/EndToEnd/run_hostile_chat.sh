#!/usr/bin/env bash
# Runs the demo's chat against a hostile chat server: run_hostile_chat.sh VORNIA SERVER SOURCE KIND, KIND
# one of `vornia-chat-agent --hostile` (built beside SERVER). Walks hostile-chat.vornia and passes when the
# runtime ends by itself within its limit, the console answered while the chat was under attack (the walk's
# `screen` showed the chat screen), and, for every kind but a flood (whose good message comes after 20,000
# others), the log told why the damaged connection was closed and the chat screen showed the message of
# the connection made after it.
set -uo pipefail
VORNIA="$1"
SERVER="$2"
SOURCE="$3"
KIND="$4"
LIMIT="${VORN_HOSTILE_CHAT_SECONDS:-120}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d)"
# shellcheck source=../../scripts/demo-chat
. "$SOURCE/scripts/demo-chat"
trap 'kill "$SERVER_PID" 2>/dev/null || true; stop_demo_chat; rm -rf "$WORK"' EXIT

# shellcheck source=demo_server.sh
. "$HERE/demo_server.sh"
start_demo_server "$SERVER" "$WORK" || exit 1
"$SOURCE/scripts/demo-bundle" "$SOURCE/examples/demo/app" "$WORK/app"
# The demo's chat tab, which the server's messages name.
start_hostile_demo_chat "$WORK" "$WORK/app" "$(dirname "$SERVER")/../vornia-chat-agent/vornia-chat-agent" "$KIND" \
  1004 || { echo "the hostile chat server did not start"; exit 1; }

cd "$SOURCE" || exit 1
timeout --signal=KILL "$LIMIT" "$VORNIA" run --app "$WORK/app" --data "$WORK/data" --server "127.0.0.1:$PORT" \
  --script "$HERE/hostile-chat.vornia" >"$WORK/session.txt" 2>"$WORK/log.txt"
status=$?
problem=""
if [ "$status" -ge 124 ]; then
  if [ "$status" -eq 137 ]; then problem="the runtime hung (no end within $LIMIT s)"; else problem="the runtime ended with status $status (a signal or an abort)"; fi
elif [ "$(grep -c "screen Online_ChatLayout1ViewController" "$WORK/session.txt")" -lt 1 ] || ! grep -q "^bye" "$WORK/session.txt"; then
  problem="the console did not answer while the chat was under attack (no chat screen, or no bye after quit)"
elif [ "$KIND" != flood ] && ! grep -q "xmpp: the server sent .*; the connection is closed" "$WORK/log.txt"; then
  problem="the log does not tell why the damaged connection was closed"
elif [ "$KIND" != flood ] && ! grep -q '"still here after the damage"' "$WORK/session.txt"; then
  problem="the chat screen never showed the message of the next connection"
fi
if [ -n "$problem" ]; then
  echo "$problem, the chat server hostile by $KIND"
  echo "---- session (last lines) ----"; tail -40 "$WORK/session.txt"
  echo "---- log (last lines) ----"; grep -v '^xmpp xmpp' "$WORK/log.txt" | tail -40
  exit 1
fi
echo "chat $KIND: the runtime ended by itself (status $status) after $SECONDS s"
