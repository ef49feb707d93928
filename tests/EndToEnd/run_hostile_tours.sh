#!/usr/bin/env bash
# The demo's walks against a hostile server, once for each way the server can damage its replies:
# run_hostile_tours.sh VORNIA SERVER SOURCE [SEED...] (seed 0 damages every value of a kind; others about
# half of them, chosen by the seed). Each kind walks the walks the demo's tour is made of, each from a start
# of its own; the kinds that swap numbers and texts also walk the module screens that read numbers
# (hostile-modules.vornia), which the walks reach only by tapping texts the damage changes. On damaged
# replies a walk sits out every wait for a text that never comes: the runs go side by side, at most
# VORN_HOSTILE_JOBS (30) at once, and a walk's waits for a screen's text end after 3 s rather than 10 (a
# reply of the local server comes in milliseconds; the start's wait keeps its own limit). The kinds that
# damage the upload's reply alone (a gzip bomb, a trickle) walk a picture's upload (hostile-upload.vornia),
# whose failure the form must show; the kind that damages the pictures alone (a gzip bomb each) walks the
# walks richest in pictures. The hostile chat server's kinds
# (vornia-chat-agent --hostile) each walk the chat once, seed or not (run_hostile_chat.sh). Passes when
# every run ends by itself (see run_mutated_tour.sh).
set -uo pipefail
VORNIA="$1"
SERVER="$2"
SOURCE="$3"
shift 3
SEEDS=("$@")
[ "${#SEEDS[@]}" -gt 0 ] || SEEDS=(0 1)
# huge-lists (each list not inside a grown one grown to 10,000 items) and the chat's flood (20,000
# messages, which the chat screen takes a few at each turn of the loop for minutes) run from scripts/fuzz
# only: on a busy machine their runs take longer than a test may. The flood's bound on the work of one
# turn is held by the chat stream's own tests.
KINDS=(numbers-as-texts texts-as-numbers nulls containers missing-keys empty-lists huge-texts bad-utf8)
NUMBER_KINDS=(numbers-as-texts texts-as-numbers)
UPLOAD_KINDS=(upload-gzip-bomb upload-trickle)
CHAT_KINDS=(deep-nesting many-attributes endless-body huge-body bad-utf8 control-character lone-surrogate)
[ -z "${VORN_HOSTILE_ALL_KINDS:-}" ] || { KINDS+=(huge-lists); CHAT_KINDS+=(flood); }
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

# The walks the demo's tour is made of.
TOUR_WALKS=(demo-home-cart demo-message-centre demo-tabs-information demo-supply-demand demo-about-routes demo-media
            demo-search-categories)
JOBS="${VORN_HOSTILE_JOBS:-30}"
for walk in "${TOUR_WALKS[@]}"; do
  sed -E 's/^(wait until .*) 10$/\1 3/' "$HERE/$walk.vornia" >"$OUT/$walk.vornia"
done

names=()
# start NAME MUTATION [WALK]: one run in the background, its output kept under NAME, once fewer than JOBS
# runs are under way.
start() {
  start_run "$1" "$HERE/run_mutated_tour.sh" "${@:2}"
}
# start_run NAME RUNNER ARGUMENT...: the same for another runner, given VORNIA SERVER SOURCE first.
start_run() {
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
  { "$2" "$VORNIA" "$SERVER" "$SOURCE" "${@:3}" >"$OUT/$1.txt" 2>&1; echo "$?" >"$OUT/$1.status"; } &
  names+=("$1")
}
for kind in "${CHAT_KINDS[@]}"; do
  start_run "chat-$kind" "$HERE/run_hostile_chat.sh" "$kind"
done
for seed in "${SEEDS[@]}"; do
  for kind in "${KINDS[@]}"; do
    for walk in "${TOUR_WALKS[@]}"; do
      start "$kind-$seed-$walk" "$kind:$seed" "$OUT/$walk.vornia"
    done
  done
  for kind in "${NUMBER_KINDS[@]}"; do
    start "$kind-$seed-modules" "$kind:$seed" "$HERE/hostile-modules.vornia"
  done
  for kind in "${UPLOAD_KINDS[@]}"; do
    start "$kind-$seed-upload" "$kind:$seed" "$HERE/hostile-upload.vornia" '"上传图片失败" showed after'
  done
done
# Every picture a gzip bomb (the replies as they are; no seed changes it): the walks that show the most
# pictures.
for walk in demo-home-cart demo-media; do
  start "picture-gzip-bomb-$walk" "picture-gzip-bomb:0" "$HERE/$walk.vornia"
done
wait
failures=0
for name in "${names[@]}"; do
  if [ "$(cat "$OUT/$name.status" 2>/dev/null)" != 0 ]; then
    failures=$((failures + 1))
    echo "==== $name ===="
    cat "$OUT/$name.txt"
  else
    tail -1 "$OUT/$name.txt"
  fi
done
echo "${#names[@]} hostile runs, $failures failed"
[ "$failures" -eq 0 ]
