#include "Classes/Modules/Home/HomePriceText.h"

#include "Classes/Vornia_Foundation/Storage/Records/ProductWords.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::home {
std::string homePriceText(const platform::Dictionary& product) {
    const std::string price = platform::format("￥%@元", platform::valueForKey(product, "price"));
    const std::string unit = unitWord(product);
    return platform::isBlank(unit) ? price : platform::format("%@/%@", price, unit);
}

std::string hotSalePriceText(const platform::Dictionary& product) {
    const std::string unit = unitWord(product);
    return platform::format("￥%@%@%@", platform::valueForKey(product, "price"), currencyWord(product),
                            platform::isBlank(unit) ? std::string() : "/" + unit);
}

}  // namespace vorn::home
