#!/usr/bin/env bash
# The README's console examples show what the application says: each alert line in them (as `alert`
# shows it, or as the console names it when it is raised) is one a walk of the demo expects, word for word.
# Usage: readme_examples_test.sh ROOT
set -euo pipefail
ROOT="$1"

alerts="$(sed -n 's/^ *\(raised \)\{0,1\}\(AlertView .*\)$/\2/p' "$ROOT/README.md")"
[ -n "$alerts" ] || { echo "README.md shows no alert: the check reads nothing"; exit 1; }
failures=0
while IFS= read -r alert; do
  if ! grep -qF -- "$alert" "$ROOT"/tests/EndToEnd/*.expect; then
    echo "README.md shows an alert no walk of the demo meets: $alert"
    failures=$((failures + 1))
  fi
done <<<"$alerts"
[ "$failures" -eq 0 ] || exit 1
echo "every alert in the README's examples is one the demo shows"
