/*
 * Supplies the request, the storage key and the outcome of a tap for the two category levels,
 * while the base screen does the loading and showing. A first-level tap opens the second level
 * with the category's code and a level mark. The second level uses that record twice: its code
 * narrows the request, and the whole record is the filter of the "全部" row. A sub-category tap
 * sends its code alone to the merchant list.
 */
#include "Classes/Modules/Merchant/CategoryPickers.h"

namespace vorn::merchant {
namespace {

// Every load is a first load.
constexpr const char* kFirstPage = "1";

// {"categoryId": the record's code as the reply gave it}; without a code, nothing narrows the list.
platform::Dictionary categoryFilter(const platform::Dictionary& category) {
    platform::Dictionary filter = platform::Dictionary::object();
    if (const platform::Dictionary& code = platform::valueForKey(category, "code");
        !platform::isAbsent(code)) {
        filter["categoryId"] = code;
    }
    return filter;
}

}  // namespace

platform::Dictionary QuonAbout_MerchantLayout1Category1ViewController::parameters() const {
    platform::Dictionary params = platform::Dictionary::object();
    addKnown(params, "customizeTabId", platform::valueForKey(controllerInfo(), "TabId"));
    params["current"] = kFirstPage;
    return params;
}

// Codes travel as the reply gave them.
void QuonAbout_MerchantLayout1Category1ViewController::chooseRecord(const platform::Dictionary& category) {
    platform::Dictionary wholeCategory = categoryFilter(category);
    // The mark makes merchantListQuery send "level" along with "categoryId": code C1 becomes
    // level=1 and categoryId=C1. A filter without it searches by categoryId only.
    wholeCategory["level"] = "1";
    openNextLevel("QuonAbout_MerchantLayout1Category2ViewController", wholeCategory);
}

platform::Dictionary QuonAbout_MerchantLayout1Category2ViewController::parameters() const {
    platform::Dictionary params = platform::Dictionary::object();
    addKnown(params, "customizeTabId", platform::valueForKey(controllerInfo(), "TabId"));
    addKnown(params, "categoryCode", platform::valueForKey(dataInfo(), "categoryId"));
    params["current"] = kFirstPage;
    return params;
}

std::string QuonAbout_MerchantLayout1Category2ViewController::cacheKey() const {
    // The category is part of the key so that one category's stored sub-categories are not shown
    // for another: TabId 12 and code C1 give "12C1".
    return tabIdText() + platform::stringForKey(dataInfo(), "categoryId");
}

void QuonAbout_MerchantLayout1Category2ViewController::chooseRecord(const platform::Dictionary& category) {
    handFilterToList(categoryFilter(category));
}

}  // namespace vorn::merchant
