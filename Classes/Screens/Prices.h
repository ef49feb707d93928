// How a sum of money shows wherever a price or a total is shown: counted in whole cents (rounded to the
// cent once, where it is read), written as "%.2f" writes it, and in words where it is no amount. A
// product the shop gave no price (no number at all) or a price below zero is not for sale; a price too
// large to count in cents, or endless, is over the limit. Neither ever reads as 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::screens {

using Cents = std::int64_t;

// What a price or total past what can be counted shows in place of its amount.
inline constexpr const char* kOverLimitText = "超出上限";
// What a price below zero, or no price at all, shows in place of its amount.
inline constexpr const char* kNotForSaleText = "暂不出售";

// An amount to the nearest cent; none when it is not a finite number or its cents do not fit 64 bits.
std::optional<Cents> centsOf(double amount);
// A sum the server sent (`numberValue`: a number or a text that is one), to the nearest cent; none when
// it sent none or it cannot be counted.
std::optional<Cents> centsOf(const platform::Dictionary& value);
// "12.50", "-0.05", "1234567.89": what "%.2f" writes for the amount.
std::string moneyText(Cents cents);
// "¥ 12.50", or the over-limit text; `sign` is what stands before the amount.
std::string moneyLabelText(std::optional<Cents> cents, std::string_view sign = "¥ ");
// Whether a product at this price is not for sale: the shop gave no price (NaN), or one below zero in
// cents (-0.004 rounds to 0 and is for sale; -inf is below zero).
bool notForSale(double price);
// What a price shows in place of its amount: the not-for-sale text, or the over-limit text for one past
// counting; none for a price that shows as an amount (its `centsOf` is then known).
std::optional<std::string> priceWords(double price);
// A unit price: its words, else as `moneyLabelText`.
std::string priceLabelText(double price, std::string_view sign = "¥ ");

}  // namespace vorn::screens
