/*
 * Turns the word from the search page into a branch name filter and posts it as a notification;
 * the merchant list observes it and reloads when next shown.
 */
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1SearchViewController.h"

#include "Classes/Modules/Merchant/MerchantPickerScreen.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::merchant {

QuonAbout_MerchantLayout1SearchViewController::QuonAbout_MerchantLayout1SearchViewController() {
    setTitle("商铺搜索");
}

const char* QuonAbout_MerchantLayout1SearchViewController::listClassName() const {
    return kMerchantListClass;
}

// The word replaces whatever filter the list had.
void QuonAbout_MerchantLayout1SearchViewController::handOver(const std::optional<std::string>& word) {
    auto& center = platform::NotificationCenter::defaultCenter();
    if (word) {
        center.post(screens::kMerchantListRefresh, platform::Dictionary{{"branchName", *word}});
    } else {
        // Without an object the list's observer finds no dictionary and drops its filter.
        center.post(screens::kMerchantListRefresh);
    }
}

}  // namespace vorn::merchant
