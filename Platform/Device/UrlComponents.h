// The pieces of an address the application is opened with ("scheme://host/path?query#fragment").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

struct UrlComponents {
    std::string scheme;
    std::string host;  // without user or port
    std::string path;
    std::string query;  // still percent-escaped, without the "?"

    // None for text without a "scheme:" start.
    static std::optional<UrlComponents> parse(std::string_view url);
};

}  // namespace vorn::platform
