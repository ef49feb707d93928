#!/usr/bin/env bash
# The demo tour against a hostile server, once for each way the server can damage its replies, all at once:
# run_hostile_tours.sh VORNIA SERVER SOURCE [SEED...] (seed 0 damages every value of a kind; others about
# half of them, chosen by the seed). The kinds that swap numbers and texts also walk the module screens that
# read numbers (hostile-modules.vornia), which the tour reaches only by tapping texts the damage changes.
# The tour is walked in two halves at once, cut at its line "# hostile second half: ...": on damaged
# replies a walk sits out every wait for a text that never comes, and the whole tour took most of a test's
# time. The second half starts from a start of its own, through the splash to the "More" page
# (hostile-start.vornia) and to where the tour had scrolled it. Passes when every run ends by itself (see
# run_mutated_tour.sh).
set -uo pipefail
VORNIA="$1"
SERVER="$2"
SOURCE="$3"
shift 3
SEEDS=("$@")
[ "${#SEEDS[@]}" -gt 0 ] || SEEDS=(0 1)
# huge-lists (10,000 copies of every list's first item) runs from scripts/fuzz only: on a busy machine its
# tour takes longer than a test may.
KINDS=(numbers-as-texts texts-as-numbers nulls containers missing-keys empty-lists huge-texts bad-utf8)
NUMBER_KINDS=(numbers-as-texts texts-as-numbers)
[ -z "${VORN_HOSTILE_ALL_KINDS:-}" ] || KINDS+=(huge-lists)
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

TOUR="$HERE/tour.vornia"
CUT="$(grep -n '^# hostile second half:' "$TOUR" | cut -d: -f1)"
[ -n "$CUT" ] || { echo "the tour has no line where hostile runs cut it"; exit 1; }
head -n "$((CUT - 1))" "$TOUR" >"$OUT/tour-first-half.vornia"
{ cat "$HERE/hostile-start.vornia"; echo "scroll 0 245"; tail -n "+$CUT" "$TOUR"; } >"$OUT/tour-second-half.vornia"

pids=()
names=()
# start NAME MUTATION [WALK]: one run in the background, its output kept under NAME.
start() {
  "$HERE/run_mutated_tour.sh" "$VORNIA" "$SERVER" "$SOURCE" "${@:2}" >"$OUT/$1.txt" 2>&1 &
  pids+=("$!")
  names+=("$1")
}
for seed in "${SEEDS[@]}"; do
  for kind in "${KINDS[@]}"; do
    start "$kind-$seed" "$kind:$seed" "$OUT/tour-first-half.vornia"
    start "$kind-$seed-second-half" "$kind:$seed" "$OUT/tour-second-half.vornia"
  done
  for kind in "${NUMBER_KINDS[@]}"; do
    start "$kind-$seed-modules" "$kind:$seed" "$HERE/hostile-modules.vornia"
  done
done
failures=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    failures=$((failures + 1))
    echo "==== ${names[$i]} ===="
    cat "$OUT/${names[$i]}.txt"
  else
    tail -1 "$OUT/${names[$i]}.txt"
  fi
done
echo "${#pids[@]} hostile runs, $failures failed"
[ "$failures" -eq 0 ]
