/*
 * Supplies the request, the cache key and the row choice for the three steps that narrow the
 * merchant list by place. A chosen province or city passes its id to the next step, where it
 * arrives in dataInfo() and goes into both the request and the cache key. The tab comes from
 * controllerInfo() in all three steps.
 */
#include "Classes/Modules/Merchant/RegionPickers.h"

namespace vorn::merchant {
namespace {

// The text of a record's id ("%@": a numeric id becomes its decimal text).
std::string idText(const platform::Dictionary& record) {
    return platform::stringValue(platform::valueForKey(record, "id"));
}

}  // namespace

platform::Dictionary QuonAbout_MerchantLayout1ProvinceViewController::parameters() const {
    platform::Dictionary params = platform::Dictionary::object();
    addKnown(params, "customizeTabId", platform::valueForKey(controllerInfo(), "TabId"));
    return params;
}

void QuonAbout_MerchantLayout1ProvinceViewController::chooseRecord(const platform::Dictionary& province) {
    // Only the id travels, under the key that the city screen reads back in parameters() and
    // cacheKey(): a record with the id 12 arrives there as {"provinceId": "12"}.
    openNextLevel("QuonAbout_MerchantLayout1CityViewController", {{"provinceId", idText(province)}});
}

platform::Dictionary QuonAbout_MerchantLayout1CityViewController::parameters() const {
    platform::Dictionary params = platform::Dictionary::object();
    addKnown(params, "customizeTabId", platform::valueForKey(controllerInfo(), "TabId"));
    addKnown(params, "provinceId", platform::valueForKey(dataInfo(), "provinceId"));
    return params;
}

// The tab and the province, joined without a separator.
std::string QuonAbout_MerchantLayout1CityViewController::cacheKey() const {
    return tabIdText() + platform::stringForKey(dataInfo(), "provinceId");
}

void QuonAbout_MerchantLayout1CityViewController::chooseRecord(const platform::Dictionary& city) {
    // The province is not handed on, so from here the city's id alone stands for the place.
    openNextLevel("QuonAbout_MerchantLayout1AreaViewController", {{"cityId", idText(city)}});
}

platform::Dictionary QuonAbout_MerchantLayout1AreaViewController::parameters() const {
    platform::Dictionary params = platform::Dictionary::object();
    addKnown(params, "customizeTabId", platform::valueForKey(controllerInfo(), "TabId"));
    addKnown(params, "cityId", platform::valueForKey(dataInfo(), "cityId"));
    return params;
}

std::string QuonAbout_MerchantLayout1AreaViewController::cacheKey() const {
    return tabIdText() + platform::stringForKey(dataInfo(), "cityId");
}

void QuonAbout_MerchantLayout1AreaViewController::chooseRecord(const platform::Dictionary& district) {
    // Ends the chain: no further screen opens, and the filter carries the district under "area"
    // without its city or province.
    handFilterToList(platform::Dictionary{{"area", idText(district)}});
}

}  // namespace vorn::merchant
