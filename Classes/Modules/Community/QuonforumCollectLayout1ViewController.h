// The forum topics the logged-in member collected on this device, newest first, read from the forum
// favourites alone; a row opens its topic, and a swipe forgets the favourite after the member confirmed.
// An empty-state panel covers the list while it is empty.
#pragma once

#include <memory>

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

    std::shared_ptr<platform::TableView> storeTableView_;
    std::shared_ptr<platform::View> hideView_;
    std::shared_ptr<platform::Label> hideContentView_;
};

}  // namespace vorn::community
