#include "Classes/Vornia_Foundation/Storage/Records/MoneyValue.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <string>

#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr double kNoSum = std::numeric_limits<double>::quiet_NaN();

bool isDigit(char c) {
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
        if (end == at) {
            return false;
        }
    }
    return end == text.size();
}

double sumOfText(const std::string& text) {
    const std::string number = platform::trim(text);
    return isDecimalNumber(number) ? std::strtod(number.c_str(), nullptr) : kNoSum;
}

}  // namespace

double moneyValue(const platform::Dictionary& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return sumOfText(value.get_ref<const std::string&>());
    }
    return kNoSum;
}

double moneyForKey(const platform::Dictionary& record, std::string_view key) {
    return moneyValue(platform::valueForKey(record, key));
}

}  // namespace vorn
