// The city step of the merchant list's place filter: one province's cities under a first row "全部".
// "全部" filters the merchant list by the province and goes back to it; a city opens the district step.
// Each province's list is kept in the response cache for offline display.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/ScreenOperations.h"

namespace vorn::product {

class QuonAbout_MerchantLayout1CityViewController : public screens::PagedListScreen, public DataInfoReceiver {
  public:
    static constexpr double kRowHeight = 44;
    static constexpr const char* kAllRow = "全部";

    QuonAbout_MerchantLayout1CityViewController();

    // {"provinceId": the province's id as text}, handed over by the province step.
    void setDataInfo(const platform::Dictionary& province) override { dataInfo_ = province; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    // The row chosen last; none after each successful load.
    std::optional<int> selectIndex() const { return selectIndex_; }

    void initData(bool fresh) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) override {
        return kRowHeight;
    }

    void viewDidLoad() override;

  private:
    void initView() override;
    std::string cacheKey() const;
    // The "全部" row, then the cities of a reply; nothing for a reply that lists none.
    static platform::Dictionary rowsOf(const platform::Dictionary& cities);
    bool showStoredCities();

    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    std::optional<int> selectIndex_;
};

}  // namespace vorn::product
