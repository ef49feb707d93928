// How the home pages write a product's price. The price is read as every other screen reads it (a number,
// or a text that is one and nothing else) and counted to the cent; the home pages write its amount as a
// number is written, without a fraction for whole yuan (￥12元, ￥8.5元, " 12 " ￥12元, "1e3" ￥1000元).
#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::home {

// Layouts 14 and 15: "￥<price>元", then "/<unit>" when the product has a unit word (￥12元/杯).
std::string homePriceText(const platform::Dictionary& product);
// Layout 16: "￥<price><currency>", then "/<unit>" when the unit word is not blank (￥25元/件, ￥25).
// Both are in words for a product the shop sells at no price: none at all, a blank text, a word such as
// "abc" or a price below zero read 暂不出售, as the list, the detail and the cart say; one past what can be
// counted reads 超出上限.
std::string hotSalePriceText(const platform::Dictionary& product);

}  // namespace vorn::home
