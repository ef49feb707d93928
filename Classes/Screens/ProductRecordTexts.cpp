/*
 * Reads single fields of a product record and turns them into the stars, price and unit texts of a
 * row or page. Prices go through the shared price rules, and the unit line asks the same rules
 * whether an amount shows, so it never stands beside words.
 */
#include "Classes/Screens/ProductRecordTexts.h"

#include "Classes/Screens/Prices.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Storage/Records/ProductWords.h"
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::screens {

int starCount(const platform::Dictionary& product) {
    const platform::Dictionary& rating = platform::valueForKey(product, "rating");
    // A rating that reads as a number other than 0 wins; only after that are the letters tried.
    if (const std::int64_t number = platform::integerValue(rating); number != 0) {
        return static_cast<int>(number);
    }
    // Anything but a text becomes the empty string here and so gives 0 stars.
    const std::string letter = rating.is_string() ? rating.get<std::string>() : std::string();
    return letter == "w" ? 1 : letter == "z" ? 2 : letter == "t" ? 3 : 0;
}

platform::ImagePtr starPicture(int stars) {
    return bundleImage(platform::format("rating1-%d.png", stars), "images");
}

std::string priceText(const platform::Dictionary& product, std::string_view sign) {
    return priceLabelText(numberForKey(product, "price"), sign);
}

bool priceShowsAmount(const platform::Dictionary& product, std::string_view key) {
    const double price = numberForKey(product, key);
    // Both tests are needed: a price of -1 has a cent count but shows in words, and a price past
    // the limit is for sale but has none.
    return !notForSale(price) && centsOf(price).has_value();
}

std::string originalPriceText(const platform::Dictionary& product) {
    const double price = numberForKey(product, "originalPrice");
    // Only a missing original price gives the empty text; one below zero still shows its words.
    return isGivenNumber(price) ? priceLabelText(price, "￥") : std::string();
}

std::string unitLine(const platform::Dictionary& product) {
    const std::string currency = currencyWord(product);
    const std::string unit = unitWord(product);
    // Without this a record lacking a unit would show a trailing "/".
    return platform::isBlank(unit) ? currency : platform::format("%@/%@", currency, unit);
}

std::string unitLineBesidePrice(const platform::Dictionary& product) {
    return priceShowsAmount(product) ? unitLine(product) : std::string();
}

}  // namespace vorn::screens
