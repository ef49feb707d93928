// How the home pages write a product's price.
#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::home {

// Layouts 14 and 15: "￥<price>元", then "/<unit>" when the product has a unit word (￥12元/杯).
std::string homePriceText(const platform::Dictionary& product);
// Layout 16: "￥<price><currency>", then "/<unit>" when the unit word is not blank (￥25元/件, ￥25).
// Both are empty for a product without a price, and in words for a price the shop cannot sell at (a word
// such as "abc", or below zero: 暂不出售) or past what can be counted (超出上限).
std::string hotSalePriceText(const platform::Dictionary& product);

}  // namespace vorn::home
