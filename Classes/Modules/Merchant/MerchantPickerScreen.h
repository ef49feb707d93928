// The base of the merchant list's filter pages (provinces, cities, districts, categories of two levels):
// one unpaged list of the server's records under a first row "全部", which stands for the whole of the
// level above. A tap ticks the row; "全部" or a last-level row tells the merchant list its new filter
// (QDABOUT_MERCHANT_REFRESH_NOTIFICATION) and goes back to it, any other row opens the next level.
// Each page keeps its last list in the response cache under a key of its own for offline display.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/ScreenOperations.h"

namespace vorn::merchant {

inline constexpr const char* kMerchantListClass = "QuonAbout_MerchantLayout1ViewController";
inline constexpr const char* kPickerCellClass = "QuonAbout_MerchantLayout1CommonCell";

class MerchantPickerScreen : public screens::PagedListScreen, public DataInfoReceiver {
  public:
    static constexpr double kRowHeight = 44;
    static constexpr const char* kAllRow = "全部";

    MerchantPickerScreen();

    // What the page before handed over (none for the first level).
    void setDataInfo(const platform::Dictionary& info) override { dataInfo_ = info; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    // The row tapped last; none after each load.
    std::optional<int> selectIndex() const { return selectIndex_; }

    void initData(bool fresh) override;
    void refreshData() override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) override {
        return kRowHeight;
    }

    void viewDidLoad() override;

  protected:
    virtual const char* action() const = 0;
    // The request's parameters in order; a missing value leaves its parameter out (`addKnown`).
    virtual platform::Dictionary parameters() const = 0;
    // The key of the stored list: the TabId, followed by what narrows the level.
    virtual std::string cacheKey() const = 0;
    // The filter the "全部" row hands the merchant list: what the page was opened with, none on a
    // first level.
    virtual std::optional<platform::Dictionary> allRowFilter() const = 0;
    // A tap on the server's record `record` (a row after "全部").
    virtual void chooseRecord(const platform::Dictionary& record) = 0;

    // Tells the merchant list the filter (none for the unfiltered list), then goes back to it when it is
    // on the stack; otherwise the page stays.
    void handFilterToList(const std::optional<platform::Dictionary>& filter);
    // Opens the next level, handed `info` and this page's controller-info.
    void openNextLevel(const char* className, const platform::Dictionary& info);
    static void addKnown(platform::Dictionary& params, const char* name, const platform::Dictionary& value);
    std::string tabIdText() const;

  private:
    void initView() override;
    // The "全部" row, then the records of a reply; nothing for a reply that lists none.
    static platform::Dictionary rowsOf(const platform::Dictionary& records);
    bool showStoredList();
    void takeList(const platform::Dictionary& reply);

    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    std::optional<int> selectIndex_;
};

}  // namespace vorn::merchant
