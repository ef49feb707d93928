/*
 * Rounds amounts to whole cents and writes cents as text. A price passes `notForSale`, then the
 * limit of `centsOf`, and only then becomes an amount, so every price without an amount gets
 * words.
 */
#include "Classes/Screens/Prices.h"

#include <cmath>

#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"

namespace vorn::screens {
namespace {

constexpr double kLargestCents = 9.0e16;  // beyond it a cent count no longer fits

}  // namespace

std::optional<Cents> centsOf(double amount) {
    // Tested before rounding, because `llround` gives no defined result for NaN or a value out of
    // range.
    if (!std::isfinite(amount) || std::fabs(amount) * 100 > kLargestCents) {
        return std::nullopt;
    }
    return std::llround(amount * 100);
}

std::optional<Cents> centsOf(const platform::Dictionary& value) {
    return centsOf(numberValue(value));
}

std::string moneyText(Cents cents) {
    const char* sign = cents < 0 ? "-" : "";
    // Negating as unsigned holds even for the smallest 64-bit value. For -5 the magnitude and the
    // fraction are 5, which gives "-0.05".
    const std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : cents;
    const std::uint64_t fraction = magnitude % 100;
    return sign + std::to_string(magnitude / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

std::string moneyLabelText(std::optional<Cents> cents, std::string_view sign) {
    return cents ? std::string(sign) + moneyText(*cents) : std::string(kOverLimitText);
}

bool notForSale(double price) {
    if (!isGivenNumber(price)) {
        return true;
    }
    const std::optional<Cents> cents = centsOf(price);
    // Without a cent count the sign of the price itself decides, so 1e20 is left to the over-limit
    // text.
    return cents ? *cents < 0 : price < 0;
}

std::optional<std::string> priceWords(double price) {
    // Must come first: NaN and -inf have no cent count either and would otherwise read as over the
    // limit.
    if (notForSale(price)) {
        return kNotForSaleText;
    }
    if (!centsOf(price)) {
        return kOverLimitText;
    }
    return std::nullopt;
}

std::string priceLabelText(double price, std::string_view sign) {
    if (std::optional<std::string> words = priceWords(price)) {
        return *std::move(words);
    }
    return moneyLabelText(centsOf(price), sign);
}

}  // namespace vorn::screens
