/*
 * Reads a colour text into fractions from 0 to 1, widening the short form first so that one set of
 * offsets serves both forms.
 */
#include "Classes/Vornia_Foundation/Config/ColorText.h"

#include <string>

namespace vorn {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The pair's leading hexadecimal digits; a pair that does not start with one reads as 0.
float component(const std::string& text, std::size_t position) {
    int value = 0;
    for (std::size_t i = position; i < position + 2; ++i) {
        // Reading stops at the first other character: "1g" gives 1 and "g1" gives 0.
        const int digit = hexDigit(text[i]);
        if (digit < 0) {
            break;
        }
        value = value * 16 + digit;
    }
    return static_cast<float>(value) / 255.0f;
}

}  // namespace

std::optional<ColorComponents> colorFromText(const Text& text) {
    if (textOrEmpty(text).empty()) {
        return std::nullopt;
    }
    std::string value = *text;
    if (value.size() == 4) {
        // "#1af" becomes "#11aaff", that is 17, 170 and 255 out of 255.
        value = {value[0], value[1], value[1], value[2], value[2], value[3], value[3]};
    }
    // Shorter texts must leave here, because the last pair reads the characters at indexes 5 and
    // 6.
    if (value.size() < 7) {
        return ColorComponents{};
    }
    return ColorComponents{component(value, 1), component(value, 3), component(value, 5), 1};
}

ColorComponents colorFromTextOrWhite(const Text& text) {
    return colorFromText(text).value_or(ColorComponents{});
}

}  // namespace vorn
