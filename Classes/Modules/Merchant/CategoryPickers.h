// The category filter of the merchant list: the first-level categories, then a category's
// sub-categories. "全部" narrows the list to the whole category chosen before (nothing: all branches);
// a sub-category narrows it to that sub-category.
#pragma once

#include "Classes/Modules/Merchant/MerchantPickerScreen.h"

namespace vorn::merchant {

class QuonAbout_MerchantLayout1Category1ViewController : public MerchantPickerScreen {
  protected:
    const char* action() const override { return "tabs_getPhotoInfoTabCategory.action"; }
    platform::Dictionary parameters() const override;
    std::string cacheKey() const override { return tabIdText(); }
    std::optional<platform::Dictionary> allRowFilter() const override { return std::nullopt; }
    void chooseRecord(const platform::Dictionary& category) override;
};

// Opened with {"categoryId": the category's code, "level": "1"}.
class QuonAbout_MerchantLayout1Category2ViewController : public MerchantPickerScreen {
  protected:
    const char* action() const override { return "tabs_getPhotoInfoTabCategoryFromL1toL2.action"; }
    platform::Dictionary parameters() const override;
    std::string cacheKey() const override;
    std::optional<platform::Dictionary> allRowFilter() const override { return dataInfo(); }
    void chooseRecord(const platform::Dictionary& category) override;
};

}  // namespace vorn::merchant
