#include "Classes/Modules/Home/HomePriceText.h"

#include <optional>

#include "Classes/Screens/Prices.h"
#include "Classes/Vornia_Foundation/Storage/Records/ProductWords.h"
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::home {
namespace {

// An amount as the home pages write a number: no fraction for whole yuan, no trailing zero otherwise
// ("12", "8.5", "0.05").
std::string homeAmountText(screens::Cents cents) {
    std::string text = screens::moneyText(cents);  // "12.50"
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text;
}

// The product's price read as every other screen reads it (a number, or a text that is one: " 12 ",
// "1e3") and counted to the cent: "￥", its amount and `afterAmount`; or its words alone (暂不出售 for
// none or one below zero, 超出上限 past counting), with no unit beside them.
std::string homePrice(const platform::Dictionary& product, const std::string& afterAmount) {
    const double price = numberForKey(product, "price");
    if (std::optional<std::string> words = screens::priceWords(price)) {
        return *std::move(words);
    }
    return "￥" + homeAmountText(screens::centsOf(price).value_or(0)) + afterAmount;
}

// "/<unit>" for a product with a unit word; the empty text otherwise.
std::string unitPart(const platform::Dictionary& product) {
    const std::string unit = unitWord(product);
    return platform::isBlank(unit) ? std::string() : "/" + unit;
}

}  // namespace

std::string homePriceText(const platform::Dictionary& product) {
    return homePrice(product, "元" + unitPart(product));
}

std::string hotSalePriceText(const platform::Dictionary& product) {
    return homePrice(product, currencyWord(product) + unitPart(product));
}

}  // namespace vorn::home
