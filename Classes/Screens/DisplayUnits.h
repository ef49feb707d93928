// Text lengths as the limits of posts, titles, replies and share texts count them, in display units:
// over the text's UTF-16 code units, a non-blank unit outside ASCII counts one, ASCII units and blanks
// (space, tab and the other characters of the C library's blank class) one half each, the halves summed
// and rounded up once; a text without any non-blank unit counts 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorn::screens {

std::int64_t displayUnits(std::string_view text);

// The cut of a long text: its shortest beginning whose units reach `units`, ended between characters
// (the whole text when it never reaches them).
std::string_view shortestBeginningReaching(std::string_view text, std::int64_t units);

}  // namespace vorn::screens
