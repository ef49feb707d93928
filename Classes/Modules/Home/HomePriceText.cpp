#include "Classes/Modules/Home/HomePriceText.h"

#include <optional>

#include "Classes/Screens/Prices.h"
#include "Classes/Vornia_Foundation/Storage/Records/ProductWords.h"
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::home {
namespace {

// The price as the server wrote it; none for a missing, null or blank one (never "(null)" or "<null>").
std::optional<std::string> writtenPrice(const platform::Dictionary& product) {
    const platform::Dictionary& price = platform::valueForKey(product, "price");
    if (price.is_number()) {
        return platform::format("%@", price);
    }
    if (price.is_string() && !platform::isBlank(price.get_ref<const std::string&>())) {
        return price.get<std::string>();
    }
    return std::nullopt;
}

// In place of a written price, the words for one the shop cannot sell at ("abc", "NaN", below zero) or
// one past what can be counted ("1e400"); none for a price that is an amount.
std::optional<std::string> priceInWords(const platform::Dictionary& product) {
    const platform::Dictionary& price = platform::valueForKey(product, "price");
    if (screens::notForSale(numberValue(price))) {
        return screens::kNotForSaleText;
    }
    if (!screens::centsOf(price)) {
        return screens::kOverLimitText;
    }
    return std::nullopt;
}

}  // namespace

std::string homePriceText(const platform::Dictionary& product) {
    const std::optional<std::string> written = writtenPrice(product);
    if (!written) {
        return {};
    }
    if (const std::optional<std::string> words = priceInWords(product)) {
        return *words;
    }
    const std::string price = platform::format("￥%@元", *written);
    const std::string unit = unitWord(product);
    return platform::isBlank(unit) ? price : platform::format("%@/%@", price, unit);
}

std::string hotSalePriceText(const platform::Dictionary& product) {
    const std::optional<std::string> written = writtenPrice(product);
    if (!written) {
        return {};
    }
    if (const std::optional<std::string> words = priceInWords(product)) {
        return *words;
    }
    const std::string unit = unitWord(product);
    return platform::format("￥%@%@%@", *written, currencyWord(product),
                            platform::isBlank(unit) ? std::string() : "/" + unit);
}

}  // namespace vorn::home
