// Text lengths in display units, the measure of every length limit of microblog posts, share texts,
// community posts and replies. Over the text's UTF-16 code units: a non-blank unit above 127 counts one;
// ASCII units and blanks (space, tab) count one half together, rounded up once; a text without any
// non-blank unit counts 0. A character outside the basic plane (a surrogate pair) counts two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

std::int64_t displayUnits(std::string_view text);

// The forms count the same way but differ on a text of blanks alone: some count it as nothing, as the
// display units do, others count its blanks one half each.
enum class BlankText { CountsZero, CountsBlanks };
std::int64_t weightedLength(std::string_view text, BlankText blankText);

// The shortest beginning of `text` whose units reach `units` (the empty text for 0 or less), always cut
// between whole characters, never inside one (nor inside a surrogate pair).
std::string_view shortestBeginningReaching(std::string_view text, std::int64_t units);

// `text` unchanged when it counts at most `limit`, else its shortest beginning reaching `limit` less 3,
// leaving room for an ellipsis the caller may add.
std::string cutToDisplayUnits(std::string_view text, std::int64_t limit);

}  // namespace vorn
