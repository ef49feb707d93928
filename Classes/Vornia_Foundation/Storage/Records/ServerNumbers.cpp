/*
 * Reads numbers strictly: a JSON number is taken as it is, a text is trimmed, checked as a whole
 * and only then converted, and everything else becomes NaN. Counts take JSON integers directly,
 * without the rounding of a double, and send other values through the same reading before testing
 * that they are whole and in range.
 */
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <string>

#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

bool isDigit(char c) {
    // The cast is needed because isdigit is undefined for a negative char, which the bytes of a
    // text such as "元" are where char is signed.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Past the digits from `at`.
std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at;
}

// Whether the whole text is one decimal number: a sign, digits with at most one point among or around
// them, and an exponent. strtod alone would also take "nan", "inf", hexadecimal and a number followed
// by anything.
bool isDecimalNumber(std::string_view text) {
    std::size_t at = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    const std::size_t whole = skipDigits(text, at);
    std::size_t end = whole;
    bool digits = whole > at;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = skipDigits(text, end + 1);
        // Digits on one side of the point are enough: "5." and ".5" pass, "." alone does not.
        digits = digits || fraction > end + 1;
        end = fraction;
    }
    if (!digits) {
        return false;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        at = end + 1;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            ++at;
        }
        end = skipDigits(text, at);
        // An exponent mark needs digits of its own, so "1e" and "1e+" are refused.
        if (end == at) {
            return false;
        }
    }
    return end == text.size();
}

double numberOfText(const std::string& text) {
    const std::string number = platform::trim(text);
    return isDecimalNumber(number) ? std::strtod(number.c_str(), nullptr) : kNoNumber;
}

}  // namespace

double numberValue(const platform::Dictionary& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return numberOfText(value.get_ref<const std::string&>());
    }
    return kNoNumber;
}

double numberForKey(const platform::Dictionary& record, std::string_view key) {
    return numberValue(platform::valueForKey(record, key));
}

std::optional<std::int64_t> countValue(const platform::Dictionary& value) {
    if (value.is_number_unsigned()) {
        const std::uint64_t count = value.get<std::uint64_t>();
        // Compared before the cast, so 2^63 gives none instead of a negative count.
        return count <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::optional<std::int64_t>(static_cast<std::int64_t>(count))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const std::int64_t count = value.get<std::int64_t>();
        return count >= 0 ? std::optional(count) : std::nullopt;
    }
    const double count = numberValue(value);
    constexpr double kPastInt64 = 9223372036854775808.0;  // 2^63
    // Every comparison with NaN is false, so the negated condition turns it away too. The upper
    // bound is exclusive because 2^63 is the first double too large for the cast, whose result
    // would be undefined there.
    if (!(count >= 0 && count < kPastInt64 && std::trunc(count) == count)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(count);
}

}  // namespace vorn
