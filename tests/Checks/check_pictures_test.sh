#!/usr/bin/env bash
# The picture check passes on the repository, and on a copy of it fails, naming each fault, when the code
# names a picture the list lacks or looks one up where the list does not put it, when the list names a
# picture the code no longer uses, when an example bundle lacks a listed picture, when it lacks another
# file the demo bundle gives the application (a property list, a project description), and when an
# example's description differs from the demo's beyond its home page's layout.
set -euo pipefail
SOURCE="$1"
CHECK="$SOURCE/scripts/check-pictures"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$CHECK" "$SOURCE" || fail "the repository itself lacks pictures"

cp -a "$SOURCE/Classes" "$SOURCE/Platform" "$SOURCE/Library" "$SOURCE/apps" "$SOURCE/examples" "$WORK/"
"$CHECK" "$WORK" >/dev/null || fail "the copy of the repository fails"

# A new name in the code, a listed name looked up in another place, and a comment naming a picture (no fault).
printf '// "commented.png"\nauto a = Image::named("planted");\nauto b = skinImage("quan_topic.png");\n' \
  >"$WORK/Classes/Planted.cpp"
# The circle's code gone: its list lines are stale.
rm "$WORK/Classes/Modules/Community/CircleLayout1Cell.cpp"
# A picture gone from the demo bundle, which the other examples link to.
rm "$WORK/examples/demo/app/quan_write_review.png"
# An entry gone from one example's description: that example no longer offers every module of the demo.
python3 - "$WORK/examples/home-layout14/app/projectinfo.bundle/doc/data.info" <<'PY'
import json, sys
with open(sys.argv[1], encoding="utf-8") as file:
    description = json.load(file)
description["dataList"] = [entry for entry in description["dataList"] if entry.get("sysTabName") != "Circle"]
with open(sys.argv[1], "w", encoding="utf-8") as file:
    json.dump(description, file, ensure_ascii=False)
PY
# The share configuration and the project record gone from one example each.
rm "$WORK/examples/home-layout14/app/sharer.plist" "$WORK/examples/home-layout15/app/projectinfo.bundle/doc/project.info"

if output="$("$CHECK" "$WORK" 2>&1)"; then
  fail "the faults were let through"
fi
expect() { grep -qF -- "$1" <<<"$output" || fail "no fault reads \"$1\" in: $output"; }
expect 'Classes/Planted.cpp:2: the picture "planted.png" is not in examples/pictures.list'
expect 'Classes/Planted.cpp:3: "quan_topic.png" is looked up in skin; examples/pictures.list lists it for app'
expect 'the code no longer uses "quan_discuss.png"'
for example in demo home-layout14 home-layout15 drawer single-page; do
  expect "examples/$example: no app picture quan_write_review.png"
done
expect "examples/home-layout14: no sharer.plist, which the demo bundle gives the application"
expect "examples/home-layout15: no projectinfo.bundle/doc/project.info, which the demo bundle gives the application"
expect "examples/home-layout14: its projectinfo.bundle/doc/data.info differs from the demo's at /dataList/27"
if grep -q commented <<<"$output"; then
  fail "a comment's picture name counted: $output"
fi
[ "$(wc -l <<<"$output")" -eq 12 ] || fail "more faults than planted: $output"
