// The member's favourites, "我的收藏": four type buttons (articles, branches, products, posts) over one
// list of the favourites of that kind, newest first. A row opens the screen it was kept from; a
// favourite can be removed (a product by its own delete button, the others by the list's swipe); a
// product can be put into the cart. The screen reads only the local favourites table, a page at a time:
// the first page when a kind is chosen, the next ones as the list scrolls near the end of those read,
// so however many favourites a member keeps, a kind opens on one page and the rows in view.
#pragma once

#include <memory>
#include <optional>

#include "Classes/Modules/Mall/MicroMallLayout1StoreCell.h"
#include "Classes/Screens/FavouritePages.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

namespace vorn::mall {

class MicroMallLayout1MemberStoreViewController : public VornPageViewController,
                                                  public platform::TableViewDataSource,
                                                  public platform::TableViewDelegate,
                                                  public MicroMallLayout1StoreCellDelegate {
  public:
    static constexpr int kTypeBarTag = 999;
    static constexpr int kFirstTypeTag = 101;

    MicroMallLayout1MemberStoreViewController();
    ~MicroMallLayout1MemberStoreViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    void initView();
    void initData();
    void topButtonAction(int tag);
    void goToShopCart();

    int currentShowType() const { return currentShowType_; }
    // Whether every favourite of the kind in force has been read into the rows.
    bool readToTheEnd() const { return pages_.readToTheEnd(); }
    std::optional<platform::IndexPath> actionIndexPath() const { return actionIndexPath_; }
    platform::TableView& storeTableView() const { return *storeTableView_; }
    platform::View& hideView() const { return *hideView_; }
    // What the panel over an empty list says: that there are none, or that they cannot be read.
    const platform::Label& panelMessage() const { return *panelMessage_; }
    platform::Button& typeButton(int tag) const;

    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;
    void didSelectRow(platform::TableView& tableView, platform::IndexPath indexPath) override;
    bool canEditRow(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void commitEditingStyle(platform::TableView& tableView, platform::TableViewCellEditingStyle style,
                            platform::IndexPath indexPath) override;
    void didScroll(platform::ScrollView& scrollView) override;
    std::string titleForDeleteConfirmationButton(platform::TableView& tableView,
                                                 platform::IndexPath indexPath) override;

    void addToCart(MicroMallLayout1StoreCell& cell, const platform::Dictionary& product) override;
    void storeLayout1CellUpdateItemStatus(std::optional<platform::IndexPath> indexPath) override;
    void didDeleteItem(MicroMallLayout1StoreCell& cell, int row) override;
    void didSelectIndex(MicroMallLayout1StoreCell& cell, int row) override;

  private:
    // The favourites table's kind of the type in force: 0 articles, 1 branches, 2 products, 3 posts.
    std::int32_t kind() const { return currentShowType_ - 1; }
    // Reads the first page of the kind in force into the rows, and how high its rows are.
    void readFavourites();
    void showPanelWhenEmpty();
    std::shared_ptr<platform::TableViewCell> rowCell(platform::IndexPath indexPath);

    int currentShowType_ = 1;
    // The favourites of the kind in force read so far are the rows.
    screens::FavouritePages pages_{dataSource_};
    // Every row of a kind is its module's cell, whose height is the same whatever it shows.
    double rowHeight_ = 0;
    std::optional<platform::IndexPath> actionIndexPath_;
    std::shared_ptr<platform::View> typeBar_;
    std::shared_ptr<platform::TableView> storeTableView_;
    std::shared_ptr<platform::View> hideView_;
    std::shared_ptr<platform::Label> panelMessage_;
};

}  // namespace vorn::mall
