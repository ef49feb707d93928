// The articles of one information category, page by page, under the module's advertising banner; a row
// opens the article's detail, a banner picture its link. The banner is asked for first and is the same
// for every category; its end, good or bad, starts the first page of rows.
#pragma once

#include <memory>

#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Widgets/VornAdvertisingView.h"

namespace vorn::information {

class QuonPhoto_H_Info_Tab_Level2Layout2ViewController : public screens::PagedListScreen,
                                                         public DataInfoReceiver,
                                                         public VornAdvertisingViewDelegate {
  public:
    ~QuonPhoto_H_Info_Tab_Level2Layout2ViewController() override;

    // The category: "code" is sent as "categoryId", "itemName" titles the list.
    void setDataInfo(const platform::Dictionary& category) override { dataInfo_ = category; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    const platform::Dictionary& adDataList() const { return adDataList_; }
    // None until there were banner items to show.
    VornAdvertisingView* advertistingView() const { return advertistingView_.get(); }

    void initView() override;
    void initAdData();
    void initData(bool fresh) override;
    void refreshData() override;

    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;

    // A banner picture was tapped: its "URL" opens outside the application.
    void showDisplayViewInfo(const platform::Dictionary& item, std::int32_t viewTag) override;

    void viewDidLoad() override;

  private:
    void didLoadBanner(const platform::Dictionary& reply);
    void didFailBanner();
    void placeBanner();
    std::string rowCacheKey() const;

    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    platform::Dictionary adDataList_ = platform::Dictionary::array();
    std::shared_ptr<VornAdvertisingView> advertistingView_;
};

}  // namespace vorn::information
