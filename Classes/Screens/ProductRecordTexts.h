// How product screens and the mall show a product record: its stars, price and unit line. Records are read
// loosely: a null or a text where a number belongs reads as 0, a null word as the empty word.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Image.h"

namespace vorn::screens {

// The width and height of the star picture.
inline constexpr double kStarsWidth = 74;
inline constexpr double kStarsHeight = 13;

// The record's "rating" as a number when it is not 0; else the letters "w", "z" and "t" give 1, 2 and 3,
// and anything else 0.
int starCount(const platform::Dictionary& product);
// The bundle picture of that many stars ("rating1-<n>.png" of the folder "images"); none when absent.
platform::ImagePtr starPicture(int stars);

// "￥12.50": the record's "price" with two decimals after `sign`; as the cart shows a price it cannot
// sell at, "暂不出售" when the record gives no price (none, or a word) or one below zero, and "超出上限"
// for one past counting.
std::string priceText(const platform::Dictionary& product, std::string_view sign = "￥");
// Whether the record's price under `key` shows as an amount (not in words).
bool priceShowsAmount(const platform::Dictionary& product, std::string_view key = "price");
// The record's "originalPrice" as `priceText` shows a price; the empty text when the record gives none.
std::string originalPriceText(const platform::Dictionary& product);

// The currency word, then "/" and the unit word when the record has one ("元/件"); the currency word
// alone otherwise. The unit word is that of the "unit" code or, for a code without one, "unit_text".
std::string unitLine(const platform::Dictionary& product);
// The unit line beside a price that shows an amount; the empty text beside the price's words.
std::string unitLineBesidePrice(const platform::Dictionary& product);

}  // namespace vorn::screens
