// The merchant module's list: the business's branches page by page, those the server marks as adverts
// in a strip above the rows. Three buttons open the filter pages (categories, places, search); a filter
// they hand back (QDABOUT_MERCHANT_REFRESH_NOTIFICATION) narrows the list from its next showing on, and
// the search bar under them narrows it to a branch name at once. A row or an advert opens the branch's
// detail. The first page of each filter is kept for display when the server cannot be reached.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/Merchant/MerchantListQuery.h"
#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Widgets/VornAdvertisingView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextInput.h"

namespace vorn::merchant {

class QuonAbout_MerchantLayout1ViewController : public screens::PagedListScreen,
                                                public VornAdvertisingViewDelegate,
                                                public platform::TextInputDelegate {
  public:
    static constexpr double kRowHeight = 91;
    static constexpr double kHeaderHeight = 44;
    static constexpr double kStripHeight = 150;
    static constexpr int kStripTag = 10000;
    enum ButtonTag { kCategoryButton = 101, kRegionButton = 102, kSearchButton = 103 };

    QuonAbout_MerchantLayout1ViewController();
    ~QuonAbout_MerchantLayout1ViewController() override;

    const platform::Dictionary& adDataList() const { return adDataList_; }
    const std::shared_ptr<VornAdvertisingView>& advertistingView() const { return advertistingView_; }
    const std::optional<platform::Dictionary>& searchInfo() const { return searchInfo_; }

    // Takes a filter handed back by a filter page (none: all branches); the list reloads when next shown.
    void configureRefreshData(const std::optional<platform::Dictionary>& filter);
    // Opens the filter page of the button's tag; any other tag does nothing.
    void topButtonAction(int tag);
    // Searches the typed branch name at once (blanks: all branches).
    void searchButtonAction();
    void doneButtonAction();

    void initData(bool fresh) override;
    void refreshData() override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) override {
        return kRowHeight;
    }
    void showDisplayViewInfo(const platform::Dictionary& item, std::int32_t viewTag) override;
    bool shouldReturn(platform::TextInput& input) override;

    platform::View& searchView() const { return *searchView_; }
    platform::TextField& searchField() const { return *searchField_; }
    platform::Button& topButton(int tag) const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    void initView() override;
    void buildHeader(platform::View& root);
    void placeList();
    void hideSearchView();
    void takeReply(bool fresh, const platform::Dictionary& reply, const MerchantListQuery& query);
    // A first page put on display: rows and adverts apart, the strip over the rows (`stripHeight` high
    // when it is made now).
    void showFirstPage(const platform::Dictionary& records, double stripHeight);
    void filterAdvertiseData(const platform::Dictionary& records);
    void setUpStrip(double stripHeight);
    void removeStrip();
    bool showStoredPage(const MerchantListQuery& query);
    void openDetail(const platform::Dictionary& branch);

    platform::Dictionary adDataList_ = platform::Dictionary::array();
    std::shared_ptr<VornAdvertisingView> advertistingView_;
    std::optional<platform::Dictionary> searchInfo_;
    bool refreshData_ = false;
    bool showNoDataView_ = false;

    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::View> searchView_;
    std::shared_ptr<platform::TextField> searchField_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::merchant
