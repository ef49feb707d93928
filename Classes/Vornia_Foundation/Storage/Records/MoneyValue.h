// Sums of money as a server sends them: a product's price, an order's total. A sum is a number, or a
// text that is a number and nothing else ("168", " 12.50 ", "-3", "1e400"). Anything else (nothing at
// all, null, a blank text, a word such as "abc", "NaN" or "12元", true) is a sum the server did not
// give: it reads as NaN, never as 0, so that a product the shop gave no price is never sold for free.
#pragma once

#include <cmath>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn {

// The sum the value holds; NaN when it holds none. An endless one (1e400) stays endless.
double moneyValue(const platform::Dictionary& value);
double moneyForKey(const platform::Dictionary& record, std::string_view key);

// Whether a sum read by `moneyValue` (or a cart line's price) is one the server gave.
inline bool isGivenMoney(double sum) {
    return !std::isnan(sum);
}

}  // namespace vorn
