// Text written into XML or HTML.
#pragma once

#include <string>
#include <string_view>

namespace vorn::platform {

// The text as XML or HTML shows it literally, in an element or in an attribute's quotes: "&", "<", ">",
// '"' and "'" written as entities.
std::string escapeMarkup(std::string_view text);

}  // namespace vorn::platform
