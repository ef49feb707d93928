#!/usr/bin/env bash
# The console driven through pipes that stay open, as another program drives it: the first screen and the
# line saying that the application runs arrive before anything is written to it, and each command's
# answers (an error's too, such as a tag that names several views) arrive before the next command is
# written. A signal that ends the run (SIGTERM while the start pages run, SIGHUP while a command runs),
# and an output whose reader went away, end it in order, as `quit` does, and the log says so. A start
# behind another program's write lock is not held up by it for longer than one statement's busy wait. A
# record stored with bytes that are no UTF-8 shows and dumps as valid text, such bytes typed are refused,
# and a composer takes one answer. A line longer than any command takes is refused and skipped, from a pipe
# and from a script that never ends its line, and SIGTERM ends a script at any time.
# An output on a full disk ends the run with a failure's status.
# Usage: run_pipe_session.sh VORNIA SERVER SOURCE
set -euo pipefail
VORNIA="$1"
SERVER="$2"
SOURCE="$3"
WORK="$(mktemp -d)"
VORNIA_PID=""
trap 'exec 3>&- 4<&-; [ -z "$VORNIA_PID" ] || kill "$VORNIA_PID" 2>/dev/null || true;
  [ -z "${LOCKER_PID:-}" ] || kill "$LOCKER_PID" 2>/dev/null || true;
  kill "$SERVER_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# shellcheck source=demo_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/demo_server.sh"
start_demo_server "$SERVER" "$WORK"

# Starts a session on the data folder DATA, its log in WORK/DATA.log; commands go to descriptor 3, its
# answers come from descriptor 4.
start_session() {
  LOG="$WORK/$1.log"
  rm -f "$WORK/input" "$WORK/output"
  mkfifo "$WORK/input" "$WORK/output"
  "$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/$1" --server "127.0.0.1:$PORT" \
    <"$WORK/input" >"$WORK/output" 2>"$LOG" &
  VORNIA_PID=$!
  exec 3>"$WORK/input" 4<"$WORK/output"
}

# Waits for the session's end: its status must be STATUS; the log must hold TEXT when given.
ended_with() {
  local status=0
  wait "$VORNIA_PID" || status=$?
  VORNIA_PID=""
  exec 3>&- 4<&-
  [ "$status" -eq "$1" ] || { echo "vornia ended with $status, not $1"; tail -30 "$LOG"; exit 1; }
  [ -z "${2:-}" ] || grep -qF -- "$2" "$LOG" || { echo "the log does not say: $2"; tail -30 "$LOG"; exit 1; }
}

start_session data

# Reads the session's lines until one holds TEXT; fails when none has within a generous minute.
await() {
  local line
  while IFS= read -r -t 60 line <&4; do
    printf '%s\n' "$line" >>"$WORK/session.txt"
    [[ "$line" == *"$1"* ]] && return 0
  done
  echo "the session did not show: $1"
  echo "---- session ----"; cat "$WORK/session.txt"
  echo "---- log ----"; tail -30 "$LOG"
  exit 1
}

await "vornia: the application is running"
grep -qF "Window (0,0,320,480) screen " "$WORK/session.txt" || { echo "no first screen before the running line"; cat "$WORK/session.txt"; exit 1; }
echo "frobnicate" >&3
await 'error: unknown command "frobnicate"'
echo "wait 0" >&3
await "waited 0 s"
# A tag that several views in reach carry is refused, naming each: on 好茶 → 绿茶 a button of the grid
# and the 消息 tab both carry #1001. A text then picks the one meant.
echo "tap 好茶" >&3
await 'tapped "好茶"'
echo "wait until 绿茶 10" >&3
await '"绿茶" showed after'
echo "tap 绿茶" >&3
await 'tapped "绿茶"'
echo "wait 2" >&3
await "waited 2 s"
echo "tap #1001" >&3
await 'error: #1001 is the tag of 2 views in reach ('
grep -qF '"消息" at 160 455.5): name the one you mean by its text or place' "$WORK/session.txt" ||
  { echo "the refusal did not name the tab"; cat "$WORK/session.txt"; exit 1; }
echo "tap 消息" >&3
await 'tapped "消息"'
# Where the screen is not what was read, the refusal says why: an entry of the "More" page below the
# visible part names the scroll that brings it, which lets the tap through; a banner caption that its
# timer turned (every 3 s) since the last screen is refused with what shows in its place now.
echo "tap 更多" >&3
await 'tapped "更多"'
echo "tap 茶圈" >&3
await 'error: "茶圈" lies below the visible part: scroll 0 704 first'
echo "scroll 0 704" >&3
await "scrolled the TableView to 0,704"
echo "tap 茶圈" >&3
await 'tapped "茶圈"'
echo "wait 2" >&3
await "waited 2 s"
echo "back" >&3
await "tapped the back button"
echo "wait 1" >&3
await "waited 1 s"
echo "scroll 0 -704" >&3
await "scrolled the TableView to 0,0"
echo "tap 茶讯" >&3
await 'tapped "茶讯"'
echo "wait until 茶事新闻 10" >&3
await '"茶事新闻" showed after'
echo "tap 茶事新闻" >&3
await 'tapped "茶事新闻"'
echo "wait until 春茶上市 10" >&3
await '"春茶上市" showed after'
echo "screen" >&3
await 'Label (13,4,220,21) "春茶上市" at (13,278,220,21)'
echo "wait 5.5" >&3
await "waited 5.5 s"
echo "tap 春茶上市" >&3
await 'error: no visible view shows "春茶上市": the Label at (13,278,220,21) showed it in the last screen and shows "茶具展" since'
# A text `wait until` found is told the same way once the banner has turned on. The wait ends as the
# caption turns, and it turns every 3 s: 4.5 s later it has turned once.
echo "wait until 春茶上市 10" >&3
await '"春茶上市" showed after'
echo "wait 4.5" >&3
await "waited 4.5 s"
echo "tap 春茶上市" >&3
await 'error: no visible view shows "春茶上市": the Label at (13,278,220,21) showed it when wait until found it and shows "茶具展" since'
echo "quit" >&3
await "bye"
ended_with 0

# Another program (sqlite3, fed through a fifo on descriptor 5) takes the database's lock and keeps it
# until told otherwise: lock_database DATABASE IMMEDIATE|EXCLUSIVE returns once it holds it.
lock_database() {
  rm -f "$WORK/locker"
  mkfifo "$WORK/locker"
  sqlite3 "$1" <"$WORK/locker" >"$WORK/locker.txt" 2>&1 &
  LOCKER_PID=$!
  exec 5>"$WORK/locker"
  echo "BEGIN $2; SELECT 'locked';" >&5
  for _ in $(seq 1 600); do grep -q locked "$WORK/locker.txt" && break; sleep 0.1; done
  grep -q locked "$WORK/locker.txt" || { echo "the database was not locked"; cat "$WORK/locker.txt"; exit 1; }
}

# Another program holds the database's write lock from before the start: the start waits for it no longer
# than one statement's busy wait, and the readiness line says the tables wait for that lock.
DATABASE="$WORK/data/Documents/model.sqlite"
lock_database "$DATABASE" IMMEDIATE
start_session data
await "vornia: the application is running"
grep -qF "the database's tables wait for the write lock another program holds" "$LOG" || { echo "the readiness line does not name the lock"; tail -30 "$LOG"; exit 1; }
ready_after="$(sed -n 's/^vornia: ready after \([0-9]*\) ms.*/\1/p' "$LOG")"
[ -n "$ready_after" ] && [ "$ready_after" -lt 9000 ] || { echo "the start waited for the lock: ready after ${ready_after:-never} ms"; tail -30 "$LOG"; exit 1; }
# The session holds this end of the pipe too (it started after it): the locker is told to end.
printf 'ROLLBACK;\n.quit\n' >&5
exec 5>&-
wait "$LOCKER_PID"
echo "quit" >&3
await "bye"
ended_with 0

# SIGTERM while the start pages run: no first screen, and the run ends in order.
start_session terminated
await "vornia: waiting for the first screen"
kill -TERM "$VORNIA_PID"
ended_with 143 "vornia: SIGTERM ended the run while it started; it ends in order, as on quit"

# Starts a session on the data folder DATA whose push waits (held, and kept in the data folder), since
# another program kept its table from taking the row, then runs `wait 0` and `wait 60`: once the first has answered, the second runs.
hold_a_push() {
  start_session "$1"
  await "vornia: the application is running"
  DATABASE="$WORK/$1/Documents/model.sqlite"
  lock_database "$DATABASE" EXCLUSIVE
  echo 'push {"tabID":"1003","mainBody":"夜里的新茶","aps":{"alert":"夜里的新茶","badge":1}}' >&3
  await "push delivered"
  grep -qF "push messages held and listed (kept in" "$LOG" || { echo "the push was not held"; tail -30 "$LOG"; exit 1; }
  [ -s "$WORK/$1/Library/Preferences/unstored-records.plist" ] || { echo "the held push is not kept in the data folder"; exit 1; }
  echo "COMMIT;" >&5
  exec 5>&-
  wait "$LOCKER_PID"
  # Written at once, the two lines run one after the other without the loop turning between them.
  printf 'wait 0\nwait 60\n' >&3
  await "waited 0 s"
}

held_push_stored() {
  stored="$(sqlite3 "$DATABASE" "SELECT count(*) FROM tb_message_center WHERE body = '夜里的新茶'")"
  [ "$stored" -eq 1 ] || { echo "the held push was not stored as the run ended"; tail -30 "$LOG"; exit 1; }
}

# SIGHUP (the terminal that started the driving program closed) while a command waits: the command stops
# at once and the run ends in order, storing the push it held in memory.
hold_a_push hung-up
kill -HUP "$VORNIA_PID"
await "wait stopped after"
ended_with 129 "vornia: SIGHUP ended the run; it ends in order, as on quit"
held_push_stored

# A record an earlier run stored with bytes that are no UTF-8 and a DEL (the held push, changed behind the
# application's back) shows and dumps without harm: U+FFFD in their place, DEL written out, and the JSON
# dump parses, the text read back as it shows.
sqlite3 "$DATABASE" "UPDATE tb_message_center SET body = CAST(X'E5A49CE9878CC328E696B0E88CB67F' AS TEXT)
  WHERE body = '夜里的新茶'"
start_session hung-up
await "vornia: the application is running"
echo "tap 消息" >&3
await 'tapped "消息"'
echo "wait until 夜里的新茶 10" >&3
await '"夜里的新茶" showed after'
echo "screen" >&3
await 'Label (10,38,300,17) "夜里�(新茶\x7F"'
echo "screen --json" >&3
echo "wait 0" >&3
: >"$WORK/dump.json"
dumping=""
while IFS= read -r -t 60 line <&4; do
  [[ "$line" == "waited 0 s" ]] && break
  [[ "$line" == "{" ]] && dumping=yes  # the rest of the plain dump comes before
  [ -z "$dumping" ] || printf '%s\n' "$line" >>"$WORK/dump.json"
done
python3 -c '
import json, sys
texts = []
def collect(node):
    texts.append(node.get("text"))
    for child in node.get("subviews", []):
        collect(child)
collect(json.loads(open(sys.argv[1], encoding="utf-8", errors="strict").read()))
sys.exit(0 if "夜里\ufffd(新茶\x7f" in texts else "the record read back otherwise")' "$WORK/dump.json" ||
  { echo "screen --json did not parse"; cat "$WORK/dump.json"; exit 1; }
# Typed through the pipe, bytes that are no UTF-8 are refused whole, so nothing stores them.
echo "tap 更多" >&3
await 'tapped "更多"'
echo "tap 预约" >&3
await 'tapped "预约"'
echo "wait until 周末茶位紧张 10" >&3
await '"周末茶位紧张" showed after'
echo "tap #1001" >&3
await 'tapped the TextField "姓名"'
printf 'type bad\xc3\x28\n' >&3
await "error: the line holds bytes that are not UTF-8 text: nothing was done"
printf 'formreply \xff\n' >&3
await "error: the line holds bytes that are not UTF-8 text: nothing was done"
# A line longer than any command takes is refused as it comes, and skipped to its end.
{ head -c 70000 /dev/zero | tr '\0' a; echo; } >&3
await "error: the line is longer than 65536 bytes"
echo "hidekeyboard" >&3
await "keyboard hidden"
echo "back" >&3
await "tapped the back button"
# The text-message composer of the "More" page's share takes one answer, however quickly the next come:
# the others are refused while it closes.
echo "scroll 0 296" >&3
await "scrolled the TableView to 0,296"
echo "tap 分享" >&3
await 'tapped "分享"'
echo "wait until 短信 5" >&3
await '"短信" showed after'
echo "tap 短信" >&3
await 'tapped "短信"'
echo "wait until 想访问您的通讯录 5" >&3
await '"想访问您的通讯录" showed after'
echo "answer 1" >&3
await 'answered "允许"'
echo "wait 1" >&3
await "opened the text-message composer"
printf 'compose sent\ncompose sent\ncompose failed\n' >&3
await "the composer finished: sent"
await "error: no composer is showing: the last one has finished and is closing"
await "error: no composer is showing: the last one has finished and is closing"
echo "quit" >&3
await "bye"
ended_with 0
[ "$(grep -c "the composer finished" "$WORK/session.txt")" -eq 1 ] ||
  { echo "the composer took more than one answer"; cat "$WORK/session.txt"; exit 1; }

# A bundle whose description cannot be read: the console says which file and why, and the run ends with a
# failure's status before any prompt, whatever it is given to read.
BROKEN="$WORK/broken-app"
cp -r "$SOURCE/examples/demo/app" "$BROKEN"
DATA_INFO="$BROKEN/projectinfo.bundle/doc/data.info"
for damage in truncated list folder; do
  rm -rf "$DATA_INFO"
  case "$damage" in
    truncated) head -c 200 "$SOURCE/examples/demo/app/projectinfo.bundle/doc/data.info" >"$DATA_INFO"; why="is no JSON text" ;;
    list) echo "[1,2,3]" >"$DATA_INFO"; why="holds JSON that is no object" ;;
    folder) mkdir "$DATA_INFO"; why="is no regular file" ;;
  esac
  status=0
  echo screen | timeout 60 "$VORNIA" run --app "$BROKEN" --data "$WORK/broken-$damage" --server "127.0.0.1:$PORT" \
    >"$WORK/broken.out" 2>"$WORK/broken.err" || status=$?
  [ "$status" -eq 1 ] || { echo "a $damage data.info: vornia ended with $status, not 1"; cat "$WORK/broken.err"; exit 1; }
  grep -qF "vornia: the application cannot start: $DATA_INFO $why" "$WORK/broken.err" ||
    { echo "a $damage data.info was not named with why"; cat "$WORK/broken.err"; exit 1; }
  ! grep -qF "the application is running" "$WORK/broken.out" ||
    { echo "a $damage data.info still invited commands"; cat "$WORK/broken.out"; exit 1; }
done

# The reader of its answers goes away while a command waits (`vornia run | head -c 200`): the run is not
# killed by SIGPIPE; it ends in order as on quit, storing the push it held.
hold_a_push reader-gone
exec 4<&-
ended_with 0 "vornia: the closing of its output (its reader went away) ended the run; it ends in order, as on quit"
held_push_stored
# A script whose line never ends (/dev/zero) is refused at once and skipped as it comes; one of nothing but
# lines to refuse (/dev/urandom) refuses each. SIGTERM ends either in order, with a word in the log.
for endless in /dev/zero /dev/urandom; do
  name="script-${endless#/dev/}"
  LOG="$WORK/$name.log"
  "$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/$name" --server "127.0.0.1:$PORT" \
    --script "$endless" >"$WORK/$name.out" 2>"$LOG" &
  VORNIA_PID=$!
  for _ in $(seq 1 600); do grep -qa "^error: " "$WORK/$name.out" && break; sleep 0.1; done
  [ "$endless" != /dev/zero ] || grep -qaF "error: the line is longer than 65536 bytes" "$WORK/$name.out" ||
    { kill -KILL "$VORNIA_PID"; echo "the endless line was not refused"; tail -30 "$LOG"; exit 1; }
  kill -TERM "$VORNIA_PID"
  for _ in $(seq 1 100); do kill -0 "$VORNIA_PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$VORNIA_PID" 2>/dev/null; then
    kill -KILL "$VORNIA_PID"
    echo "SIGTERM did not end the script $endless"; exit 1
  fi
  status=0
  wait "$VORNIA_PID" || status=$?
  VORNIA_PID=""
  [ "$status" -eq 143 ] || { echo "the script $endless ended with $status, not 143"; tail -30 "$LOG"; exit 1; }
  grep -qF "vornia: SIGTERM ended the run; it ends in order, as on quit" "$LOG" ||
    { echo "the log does not say SIGTERM ended the script $endless"; tail -30 "$LOG"; exit 1; }
done

# An output on a disk that is full (/dev/full refuses every write for want of room): the run goes on,
# holding what it could not write, the log says so, and the status says the output was not all written.
printf 'screen\nquit\n' >"$WORK/full.vornia"
status=0
timeout 120 "$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/full" --server "127.0.0.1:$PORT" \
  --script "$WORK/full.vornia" >/dev/full 2>"$WORK/full.err" || status=$?
[ "$status" -eq 1 ] || { echo "an output on a full disk: vornia ended with $status, not 1"; tail "$WORK/full.err"; exit 1; }
for said in "the console's output cannot be written now (No space left on device)" \
  "bytes of the output could not be written"; do
  grep -qF "$said" "$WORK/full.err" || { echo "the log does not say: $said"; tail "$WORK/full.err"; exit 1; }
done
echo "the session through pipes passed"
