// The pieces of an address the application is opened with ("scheme://user@host:port/path?query#fragment").
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

struct UrlComponents {
    std::string scheme;    // in lower case
    std::string userInfo;  // "user" or "user:password" before the host, empty when none
    std::string host;      // without user or port, as written
    std::string port;      // empty when the address names none
    std::string path;      // "/" when the address has none
    std::string query;     // still percent-escaped, without the "?"

    using QueryValues = std::map<std::string, std::string, std::less<>>;

    // None for text that is no "scheme://..." address (a blank, a control character, a bad port).
    static std::optional<UrlComponents> parse(std::string_view url);
    // The query's values by name, names and values percent-decoded; a name given twice keeps the last.
    QueryValues queryValues() const;
};

}  // namespace vorn::platform
