// Standard Base64 (RFC 4648, with padding).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

std::string base64Encode(std::string_view bytes);
// Text that is not Base64 (a character outside the alphabet, a bad length or bad padding) answers none.
// Line breaks are allowed and skipped, as in PEM blocks.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace vorn::platform
