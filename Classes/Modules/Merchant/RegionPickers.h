// The place filter of the merchant list: provinces, then a province's cities, then a city's districts.
// "全部" narrows the list to the whole of the place chosen before (nothing: all branches); a district
// narrows it to that district.
#pragma once

#include "Classes/Modules/Merchant/MerchantPickerScreen.h"

namespace vorn::merchant {

class QuonAbout_MerchantLayout1ProvinceViewController : public MerchantPickerScreen {
  protected:
    const char* action() const override { return "mctab_getBranchProvinces.action"; }
    platform::Dictionary parameters() const override;
    std::string cacheKey() const override { return tabIdText(); }
    std::optional<platform::Dictionary> allRowFilter() const override { return std::nullopt; }
    void chooseRecord(const platform::Dictionary& province) override;
};

// Opened with {"provinceId": the province's id as text}.
class QuonAbout_MerchantLayout1CityViewController : public MerchantPickerScreen {
  protected:
    const char* action() const override { return "mctab_getBranchCitys.action"; }
    platform::Dictionary parameters() const override;
    std::string cacheKey() const override;
    std::optional<platform::Dictionary> allRowFilter() const override { return dataInfo(); }
    void chooseRecord(const platform::Dictionary& city) override;
};

// Opened with {"cityId": the city's id as text}.
class QuonAbout_MerchantLayout1AreaViewController : public MerchantPickerScreen {
  protected:
    const char* action() const override { return "mctab_getExitBranchDistricts.action"; }
    platform::Dictionary parameters() const override;
    std::string cacheKey() const override;
    std::optional<platform::Dictionary> allRowFilter() const override { return dataInfo(); }
    void chooseRecord(const platform::Dictionary& district) override;
};

}  // namespace vorn::merchant
