#!/usr/bin/env bash
# The unity build's exclusion list: a source is compiled on its own when a file-local name it defines is
# also defined by an earlier source of its target, or when it opens a namespace for the rest of the file;
# sources that share only what cannot clash stay in the batches.
set -euo pipefail
EXCLUSIONS="$1/scripts/unity-exclusions"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# check FIRST SECOND EXPECTED: FIRST and SECOND are the bodies of two sources of one target; EXPECTED is
# "alone" when the second must be compiled on its own, "batched" when both may share a batch.
check() {
  printf 'namespace vorn {\n%b\n}  // namespace vorn\n' "$1" >"$WORK/a.cpp"
  printf 'namespace vorn {\n%b\n}  // namespace vorn\n' "$2" >"$WORK/b.cpp"
  local printed
  printed="$("$EXCLUSIONS" "$WORK/a.cpp" "$WORK/b.cpp")"
  case "$3" in
    alone) [ "$printed" = "$WORK/b.cpp" ] || fail "[$1] then [$2]: expected b.cpp alone, got [$printed]" ;;
    batched) [ -z "$printed" ] || fail "[$1] then [$2]: expected both batched, got [$printed]" ;;
  esac
}

anonymous() { printf 'namespace {\n%s\n}  // namespace' "$1"; }

check "$(anonymous 'constexpr double kTitleFontSize = 15;')" "$(anonymous 'constexpr double kTitleFontSize = 17;')" alone
check "$(anonymous 'const platform::Rect kIconFrame{0, 0, 40, 40};')" "$(anonymous 'constexpr platform::Rect kIconFrame{1, 1, 2, 2};')" alone
check "$(anonymous 'std::string refusal(const std::string& text) {\n    return text;\n}')" \
  "$(anonymous 'Dictionary refusal(std::string_view text);')" alone
check "$(anonymous 'struct Detail {};')" "$(anonymous 'class Detail : public Screen {\n};')" alone
check "$(anonymous 'using Rows = std::vector<int>;')" "$(anonymous 'using Rows = std::vector<double>;')" alone
check 'static int counter() {\n    return 1;\n}' "$(anonymous 'int counter = 0;')" alone
check '#define TRACE(x) x' '#define TRACE(x) (void)x' alone
check 'using home::colour;' "$(anonymous 'platform::Color colour(const char* text);')" alone
check 'int shown = 0;' 'using namespace vorn::platform;' alone
# What cannot clash: the same using-declaration twice, names local to a function or class, literals.
check 'using platform::Rect;' 'using vorn::platform::Rect;' batched
check "$(anonymous 'int width() {\n    const int kSide = 3;\n    return kSide;\n}')" "$(anonymous 'constexpr int kSide = 4;')" batched
check "$(anonymous 'struct Cell {\n    static int count();\n};')" "$(anonymous 'int count() { return 2; }')" batched
check 'using namespace std::chrono_literals;' 'using namespace std::string_literals;' batched
check "$(anonymous 'constexpr int kWidth = 320;')" "$(anonymous 'constexpr int kHeight = 480;')" batched
echo "unity exclusions: all cases pass"
