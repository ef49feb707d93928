/*
 * Reads the header by cutting it at "/" and then at "-", turning each number that does not parse
 * into an empty optional rather than failing the whole result.
 */
#include "Platform/Net/ContentRange.h"

#include <charconv>
#include <string>
#include <vector>

#include "Platform/Foundation/Strings.h"

namespace vorn::platform {
namespace {

std::optional<std::uint64_t> byteCount(std::string_view text) {
    const std::string digits = trim(text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // `from_chars` stops at the first character that is no digit, so without the `end` check "12x"
    // would read as 12. "*" and a number too large for 64 bits also give none.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ContentRange> parseContentRange(std::string_view text) {
    const std::vector<std::string> halves = split(text, "/");
    if (halves.size() != 2) {
        return std::nullopt;
    }
    std::string_view range = halves[0];
    if (const std::size_t blank = range.find(' '); blank != std::string_view::npos) {
        range.remove_prefix(blank + 1);  // the unit, "bytes"
    }
    const std::vector<std::string> bounds = split(range, "-");
    return ContentRange{bounds.size() == 2 ? byteCount(bounds[0]) : std::nullopt, byteCount(halves[1])};
}

std::optional<ContentRange> contentRangeOf(const HeaderFields& headers) {
    const auto found = headers.find("content-range");
    if (found == headers.end()) {
        return std::nullopt;
    }
    return parseContentRange(found->second);
}

}  // namespace vorn::platform
