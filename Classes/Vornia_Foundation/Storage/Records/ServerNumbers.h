// Numbers as a server sends them where a wrong reading costs: a product's price, an order's total, the
// counts a list shows. A number is a JSON number, or a text that is a number and nothing else ("168",
// " 12.50 ", "-3", "1e400"). Anything else (nothing at all, null, a blank text, a word such as "abc",
// "NaN" or "12元", true) is a number the server did not give: it reads as NaN, never as 0, so that a
// product the shop gave no price is never sold for free.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn {

// The number the value holds; NaN when it holds none. An endless one (1e400) stays endless.
double numberValue(const platform::Dictionary& value);
double numberForKey(const platform::Dictionary& record, std::string_view key);

// Whether a number read by `numberValue` (or a cart line's price) is one the server gave.
inline bool isGivenNumber(double number) {
    return !std::isnan(number);
}

// A count: a whole number of at least 0 that 64 bits hold (12, "12", 12.0); none for anything else
// ("NaN", -1, 2.5, 1e308, a word, nothing).
std::optional<std::int64_t> countValue(const platform::Dictionary& value);

}  // namespace vorn
