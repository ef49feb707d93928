#include "Classes/Screens/ProductRecordTexts.h"

#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Storage/Records/ProductWords.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::screens {

int starCount(const platform::Dictionary& product) {
    const platform::Dictionary& rating = platform::valueForKey(product, "rating");
    if (const std::int64_t number = platform::integerValue(rating); number != 0) {
        return static_cast<int>(number);
    }
    const std::string letter = rating.is_string() ? rating.get<std::string>() : std::string();
    return letter == "w" ? 1 : letter == "z" ? 2 : letter == "t" ? 3 : 0;
}

platform::ImagePtr starPicture(int stars) {
    return bundleImage(platform::format("rating1-%d.png", stars), "images");
}

std::string priceText(const platform::Dictionary& product, const char* format) {
    return platform::format(format, platform::doubleForKey(product, "price"));
}

std::string unitLine(const platform::Dictionary& product) {
    const std::string currency = currencyWord(product);
    const std::string unit = unitWord(product);
    return platform::isBlank(unit) ? currency : platform::format("%@/%@", currency, unit);
}

}  // namespace vorn::screens
