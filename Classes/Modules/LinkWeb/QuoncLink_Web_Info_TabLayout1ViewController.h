// The link tab (layout 1): the module's links two to a row, each with its picture and title, page by
// page; a tap opens the link's address in a web page with back, forward and reload. A pull reloads page
// 1 at once, even while a next page loads; a reply that a later pull made stale is dropped, so rows are
// never listed twice.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Screens/LatestRequest.h"
#include "Classes/Screens/PairedItemsCell.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornSimpleTableView.h"

namespace vorn {

class QuoncLink_Web_Info_TabLayout1Cell final : public PairedItemsCell {
  public:
    QuoncLink_Web_Info_TabLayout1Cell() : PairedItemsCell(false) {}
};
using QuonLink_Web_Info_TabLayout1CellDelegate = PairedItemsCellDelegate;

class QuoncLink_Web_Info_TabLayout1ViewController : public VornPageViewController,
                                                    public VornSimpleTableViewDelegate,
                                                    public QuonLink_Web_Info_TabLayout1CellDelegate {
  public:
    static constexpr const char* kAction = "mctab_searchPhotoInfo.action";

    // Page 1 (replacing the list) or the next page (appended).
    void initData(bool refresh);
    void refreshData();

    const platform::Dictionary& dataSource() const { return dataSource_; }
    const std::shared_ptr<VornSimpleTableView>& dataTableView() const { return dataTableView_; }

    // --- The list widget's delegate ----------------------------------------------------------------
    platform::Dictionary* arrayOfTableView(VornSimpleTableView& /*tableView*/) override {
        return &dataSource_;
    }
    double heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) override {
        return PairedItemsCell::kRowHeight;
    }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    void reloadDataOfTableView(VornSimpleTableView& /*tableView*/) override { initData(true); }
    void reloadMoreDataOfTableView(VornSimpleTableView& tableView) override;

    // Opens the link at that place.
    void didSelectItem(PairedItemsCell& cell, std::int64_t row, int index) override;

    ~QuoncLink_Web_Info_TabLayout1ViewController() override;

    void loadView() override;
    void viewDidLoad() override;

  private:
    std::string tabIdOrEmpty() const;
    void showReply(const platform::Dictionary& reply, bool refresh);

    std::shared_ptr<VornSimpleTableView> dataTableView_;
    // A pull supersedes every load under way; a next page waits for the load under way.
    screens::LatestRequest latest_;
};

}  // namespace vorn
