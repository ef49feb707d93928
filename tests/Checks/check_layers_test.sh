#!/usr/bin/env bash
# The layer check passes on the repository, and on a small tree passes a downward include and fails,
# naming the file and line, on each kind of wrong one.
set -euo pipefail
SOURCE="$1"
CHECK="$SOURCE/scripts/check-layers"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$CHECK" "$SOURCE" >/dev/null || fail "the repository itself breaks the layers"

plant() {  # plant FILE HEADER: a tree whose FILE includes HEADER on its line 3
  rm -rf "$WORK/tree" && mkdir -p "$WORK/tree/$(dirname "$1")"
  printf '// planted\n#pragma once\n#include "%s"\n' "$2" >"$WORK/tree/$1"
}

expect_pass() {
  plant "$1" "$2"
  "$CHECK" "$WORK/tree" >/dev/null || fail "$1 including $2 was refused"
}

expect_fail() {
  plant "$1" "$2"
  if output="$("$CHECK" "$WORK/tree" 2>&1)"; then
    fail "$1 including $2 was let through"
  fi
  grep -q "^$1:3: .*$2" <<<"$output" || fail "the refusal does not name $1 line 3: $output"
}

expect_pass Classes/Modules/Home/Search.cpp Classes/Screens/VornBaseViewController.h
expect_pass Classes/Modules/Home/Search.cpp Classes/Modules/Home/Search.h
expect_pass Classes/Shell/Start.cpp Classes/Modules/Chat/Store.h
expect_pass Classes/Screens/Base.cpp Classes/Widgets/Toast.h
expect_pass Classes/Widgets/Toast.cpp Platform/UI/View.h

expect_fail Classes/Modules/Message/Band.cpp Classes/Modules/Map/Location.h
expect_fail Classes/Modules/Home/Search.cpp Classes/Shell/AppDelegate.h
expect_fail Classes/Screens/Base.cpp Classes/Shell/AppDelegate.h
expect_fail Classes/Screens/Base.cpp Classes/Modules/Chat/Store.h
expect_fail Classes/Widgets/Toast.cpp Classes/Screens/Base.h
expect_fail Classes/Vornia_Foundation/Config/Parser.cpp Classes/Widgets/Toast.h
expect_fail Platform/UI/View.cpp Classes/Vornia_Foundation/Config/Parser.h
expect_fail Classes/Shell/Start.cpp apps/vornia/Console.h
echo "check-layers test: passed"
