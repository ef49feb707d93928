// The shopping cart, "购物车": every line of the cart table with its quantity, line total and the sum,
// a swipe-to-delete on each row, the way to the order form and back to the product categories. The cart
// lives only in the local table: the screen sends no request, and reads the table again each time it
// shows and after every change. However long the cart, it reads the count and the sum of its lines and
// the lines of the rows in view, and builds cells for those rows only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Classes/Modules/Mall/MicroMallLayout1CartCell.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Platform/UI/TableView.h"

namespace vorn::mall {

class MicroMallLayout1CartViewController : public VornPageViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate,
                                           public MicroMallLayout1CartCellDelegate {
  public:
    // Above the rows, a row in action is scrolled up to this far below the top.
    static constexpr double kEditingRowTop = 90;

    MicroMallLayout1CartViewController();
    ~MicroMallLayout1CartViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    // A quantity still being typed is stored before the cart goes.
    void viewWillDisappear(bool animated) override;

    // Reads the count and sum of the lines, then shows them (or the empty-cart panel, which says so when
    // the cart could not be read).
    void initData();
    void refreshData();
    // Opens the order form with the lines.
    void buyNow(std::vector<VornCartItem> lines);
    void submitOrderButtonAction();
    void buyButtonDidSelected();
    void protectAction();

    std::int64_t lineCount() const { return lineCount_; }
    std::optional<platform::IndexPath> actionIndexPath() const { return actionIndexPath_; }
    platform::TableView& dataTableView() const { return *dataTableView_; }
    platform::View& protectView() const { return *protectView_; }
    platform::View& noCartDataView() const { return *noCartDataView_; }
    platform::Label& noCartMessage() const { return *noCartMessage_; }
    platform::View& bottomView() const { return *bottomView_; }
    platform::Label& totalPriceLabel() const { return *totalPriceLabel_; }
    platform::Button& submitOrderButton() const { return *submitOrderButton_; }
    platform::Button& buyButton() const { return *buyButton_; }

    // The list.
    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;

    // The rows.
    void didSelectIndex(MicroMallLayout1CartCell& cell, int row) override;
    void beginEditAtIndexPath(MicroMallLayout1CartCell& cell, platform::IndexPath indexPath) override;
    void didDeleteItem(MicroMallLayout1CartCell& cell, int row) override;
    void didUpdateItem(MicroMallLayout1CartCell& cell, int row, std::int64_t amount) override;
    void cartLayout1CellUpdateItemStatus(std::optional<platform::IndexPath> indexPath) override;

  private:
    void buildBottomBar(double top);
    void buildEmptyPanel(double height);
    // No row, and the empty-cart panel saying the cart cannot be read now.
    void showUnreadableCart();
    void clearAction();
    void endQuantityEditing();
    // The line of a row, read with the lines around it when it is not among those read last.
    const VornCartItem* lineAt(int row);

    bool readable_ = true;  // whether the last read of the cart's count and sum succeeded
    std::int64_t lineCount_ = 0;
    std::int64_t firstLineRead_ = 0;
    std::vector<VornCartItem> linesRead_;  // from the line `firstLineRead_` on
    std::optional<platform::IndexPath> actionIndexPath_;
    std::shared_ptr<platform::TableView> dataTableView_;
    std::shared_ptr<platform::View> protectView_;
    std::shared_ptr<platform::View> noCartDataView_;
    std::shared_ptr<platform::Label> noCartMessage_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Label> totalPriceLabel_;
    std::shared_ptr<platform::Button> submitOrderButton_;
    std::shared_ptr<platform::Button> buyButton_;
};

}  // namespace vorn::mall
