// The JSONP envelope of the ".action" replies: "vorniacallback(" + JSON + ")".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::demo {

// The name the app asks for in "jsoncallback".
inline constexpr std::string_view kDefaultCallback = "vorniacallback";
// The name the server writes when a request names none (the push registration sends no callback and
// strips "null(" and ")" from what it gets back).
inline constexpr std::string_view kMissingCallback = "null";

// The callback name to answer with: the request's own when it is a plain identifier, "null" when it
// named none, and nothing for any other text, which is never echoed into a reply.
std::optional<std::string> callbackNameFor(const std::optional<std::string>& requested);

std::string wrapInCallback(std::string_view callback, std::string_view json);

}  // namespace vorn::demo
