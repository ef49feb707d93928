// The forum topics the logged-in member collected on this device, newest first, read from the forum
// favourites alone, a page at a time as the list scrolls; a row opens its topic, and a swipe forgets the
// favourite after the member confirmed, keeping the rows read around it. An empty-state panel covers the
// list while it is empty.
#pragma once

#include <memory>

#include "Classes/Screens/FavouritePages.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

namespace vorn::community {

class QuonforumCollectLayout1ViewController : public VornPageViewController,
                                              private platform::TableViewDataSource,
                                              private platform::TableViewDelegate {
  public:
    QuonforumCollectLayout1ViewController();
    ~QuonforumCollectLayout1ViewController() override;

    void initView();
    void initData();

    platform::TableView& storeTableView() const { return *storeTableView_; }
    platform::View& hideView() const { return *hideView_; }
    const platform::Label& panelMessage() const { return *hideContentView_; }
    // Whether every collected topic has been read into the rows.
    bool readToTheEnd() const { return pages_.readToTheEnd(); }

    void loadView() override;
    void viewDidLoad() override;

  private:
    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;
    void didSelectRow(platform::TableView& tableView, platform::IndexPath indexPath) override;
    bool canEditRow(platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::string titleForDeleteConfirmationButton(platform::TableView& tableView,
                                                 platform::IndexPath indexPath) override;
    void commitEditingStyle(platform::TableView& tableView, platform::TableViewCellEditingStyle style,
                            platform::IndexPath indexPath) override;
    void didScroll(platform::ScrollView& scrollView) override;
    void showPanelWhenEmpty();

    // The collected topics read so far are the rows.
    screens::FavouritePages pages_{dataSource_};
    std::shared_ptr<platform::TableView> storeTableView_;
    std::shared_ptr<platform::View> hideView_;
    std::shared_ptr<platform::Label> hideContentView_;
};

}  // namespace vorn::community
