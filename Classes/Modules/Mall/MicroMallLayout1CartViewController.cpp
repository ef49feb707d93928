/*
 * The cart's count and sum are read first, and its lines follow in blocks as the table asks for
 * rows; the cells hand the member's actions back here through the delegate calls. A deletion or a
 * new quantity is written to the table under the line's ID, then initData reads again, so the
 * screen shows what was stored and not what was asked for. One path, actionIndexPath_, marks the
 * row in action, whether its quantity is being typed or its delete button is uncovered, and cells
 * learn of a change to it when they are next configured. Ordering first ends the typing and then
 * loads the whole cart afresh.
 */
#include "Classes/Modules/Mall/MicroMallLayout1CartViewController.h"

#include <algorithm>

#include "Classes/Modules/Mall/MallLook.h"
#include "Classes/Modules/Mall/Money.h"
#include "Classes/Screens/EntryScreens.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::mall {
namespace {

// Screens are opened by class name through pushScreen; kCategories is also what
// buyButtonDidSelected looks for among the screens already open.
constexpr const char* kOrderForm = "MicroMallLayout1OrderSubmitViewController";
constexpr const char* kProductDetail = "QuonProductListLayout1DetailViewController";
constexpr const char* kCategories = "CategoryLevel1Layout1ViewController";
// The screen's own layout.
constexpr double kWidth = 320;
constexpr double kBottomBarHeight = 50;
constexpr double kScrollSlack = 200;           // room under the rows to scroll a row up over the keyboard
constexpr std::int64_t kLinesReadAtOnce = 24;  // a few screenfuls of rows
// The frames fit the 50-point bar: 10 + 30 + 10 for the total and 8 + 34 + 8 for the buttons.
// Across, shopping ends at 150 + 75 = 225 and submit runs from 235 to 310, leaving 10 points at
// the right edge of 320.
const platform::Rect kTotalFrame{10, 10, 140, 30};
const platform::Rect kBuyFrame{150, 8, 75, 34};
const platform::Rect kSubmitFrame{235, 8, 75, 34};
// What a quantity the cart's table could not take is told.
constexpr const char* kAmountNotChangedText = "修改数量失败";
constexpr const char* kEmptyCartText = "购物车还是空的，去挑几样好茶吧";
// A cart whose table could not be read, even once more, is never shown as empty nor ordered from.
constexpr const char* kUnreadableCartText = "购物车暂时无法读取，请稍后再试";
constexpr std::string_view kReloadPerform = "reloadUnreadableCart";

// A row shows a line only once it was given one read from the table.
bool showsLine(const MicroMallLayout1CartCell& cell) {
    // An ID of 0 stands for no line, so a row drawn without one can neither open a product nor
    // write to the table.
    return cell.cartItem().ID != 0;
}

// The bottom margin is taken off only where the home layout keeps its bar on screen; elsewhere the
// cart's own bar reaches down into that space.
double contentHeight() {
    return VornBaseViewController::getViewFrameHeight() - VornBaseViewController::getTopMargin() -
           (screens::homeLayoutKeepsBottomBar() ? VornBaseViewController::getBottomMargin() : 0);
}

// Asked for at each use, since the data info may be absent; an empty object then stands in for the
// tab.
ControllerInfo productTab() {
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    return dataInfo ? dataInfo->getQuonProductList() : ControllerInfo::object();
}

// The face decides the title colours: a white face has an orange title that turns white when
// pressed, another face a white title that turns orange. The pressed face is set by hand on touch
// down and stays until refreshData puts it back. The handler works on the control it is given,
// because capturing the shared pointer would make the button keep itself alive.
std::shared_ptr<platform::Button> barButton(const platform::Rect& frame, const std::string& title,
                                            const platform::Color& face, const platform::Color& pressed) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setTitle(title);
    button->setCornerRadius(3);
    button->setBackgroundColor(face);
    button->setTitleColor(face == platform::Color::white() ? orange() : platform::Color::white());
    button->setTitleColor(face == platform::Color::white() ? platform::Color::white() : orange(),
                          platform::ControlState::Highlighted);
    button->addTarget(button.get(), platform::ControlEvent::TouchDown,
                      [pressed](platform::Control& control) { control.setBackgroundColor(pressed); });
    return button;
}

}  // namespace

MicroMallLayout1CartViewController::MicroMallLayout1CartViewController() {
    setTitle("购物车");
}

MicroMallLayout1CartViewController::~MicroMallLayout1CartViewController() {
    // lineAt may have queued a reload whose lambda holds a bare `this`; it must not run once the
    // screen is gone.
    platform::RunLoop::main().cancelPerforms(this);
    dataTableView_->setDataSource(nullptr);
    dataTableView_->setDelegate(nullptr);
}

void MicroMallLayout1CartViewController::loadView() {
    VornPageViewController::loadView();
    const double height = contentHeight();
    const double listHeight = height - kBottomBarHeight;
    // The table scrolls itself, so it asks for the cells of the rows in view only.
    dataTableView_ = std::make_shared<platform::TableView>(platform::Rect{0, 0, kWidth, listHeight});
    dataTableView_->setSeparatorStyle(platform::TableViewSeparatorStyle::None);
    // A throwaway cell is built just to be measured, and its height serves for the whole list, so
    // the table need not ask row by row.
    dataTableView_->setRowHeight(MicroMallLayout1CartCell().rowHeight());
    dataTableView_->setTableFooterView(
        std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kScrollSlack}));
    dataTableView_->setDataSource(this);
    dataTableView_->setDelegate(this);
    view()->addSubview(dataTableView_);

    // The cover is added after the table and so lies over it, taking the touches meant for rows
    // while a quantity is typed. It stops at the list's bottom, which leaves the buttons of the
    // bar within reach; submitting therefore has to end the typing itself.
    auto cover = std::make_shared<platform::Button>(platform::Rect{0, 0, kWidth, listHeight});
    cover->addTarget(this, platform::ControlEvent::TouchUpInside,
                     [this](platform::Control&) { protectAction(); });
    cover->setHidden(true);
    protectView_ = cover;
    view()->addSubview(protectView_);
    buildEmptyPanel(height);
    buildBottomBar(listHeight);
}

void MicroMallLayout1CartViewController::buildEmptyPanel(double height) {
    // Full height, over the list and the bar's place alike: refreshData shows either this panel or
    // the bar, not both.
    noCartDataView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, height});
    noCartDataView_->setBackgroundColor(platform::Color::white());
    noCartMessage_ = std::make_shared<platform::Label>(platform::Rect{0, height / 2 - 20, kWidth, 20});
    noCartMessage_->setText(kEmptyCartText);
    noCartMessage_->setTextAlignment(platform::TextAlignment::Center);
    noCartMessage_->setTextColor(platform::Color::gray());
    noCartDataView_->addSubview(noCartMessage_);
    noCartDataView_->setHidden(true);
    view()->addSubview(noCartDataView_);
}

void MicroMallLayout1CartViewController::buildBottomBar(double top) {
    bottomView_ = std::make_shared<platform::View>(platform::Rect{0, top, kWidth, kBottomBarHeight});
    bottomView_->setBackgroundColor(platform::Color::white());
    bottomView_->setBorderWidth(0.5);
    bottomView_->setBorderColor(ruleGrey());
    totalPriceLabel_ = std::make_shared<platform::Label>(kTotalFrame);
    totalPriceLabel_->setTextColor(orange());
    totalPriceLabel_->setAdjustsFontSizeToFitWidth(true);
    // The submit button turns white while pressed, the shopping button orange.
    submitOrderButton_ = barButton(kSubmitFrame, "去结算", orange(), platform::Color::white());
    submitOrderButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                                  [this](platform::Control&) { submitOrderButtonAction(); });
    buyButton_ = barButton(kBuyFrame, "继续购物", platform::Color::white(), orange());
    outlineButton(*buyButton_, orange());
    buyButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control&) { buyButtonDidSelected(); });
    bottomView_->addSubview(totalPriceLabel_);
    bottomView_->addSubview(buyButton_);
    bottomView_->addSubview(submitOrderButton_);
    view()->addSubview(bottomView_);
}

// The lines are read here only: the cart's loading is followed by its appearance.
void MicroMallLayout1CartViewController::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    willShowNavigationBar(true);
    initData();
}

void MicroMallLayout1CartViewController::initData() {
    VornCartDao& cart = VornCartDao::sharedDao();
    const std::optional<std::int64_t> count = cart.itemCount();
    // The sum is asked for only once the count was read, so an empty `sum` stands for a failure of
    // either.
    const std::optional<CartSum> sum = count ? cart.totalCents() : std::nullopt;
    if (!sum) {
        showUnreadableCart();
        dataTableView_->reloadData();
        return;
    }
    readable_ = true;
    lineCount_ = *count;
    // Dropping the lines makes lineAt read again; kept, they would give the reloaded rows the
    // quantities from before the change.
    linesRead_.clear();
    totalPriceLabel_->setText(moneyLabelText(withinLargestOrder(sum->cents)));
    dataTableView_->reloadData();
    // Comes after the reload and goes by readable_ and lineCount_ alone, so if a block of lines
    // fails while the table fetches its rows, the panel still says that the cart cannot be read.
    refreshData();
}

// Leaves the reload to its caller, because lineAt gets here while the table is in the middle of
// asking for a row.
void MicroMallLayout1CartViewController::showUnreadableCart() {
    readable_ = false;
    lineCount_ = 0;
    linesRead_.clear();
    totalPriceLabel_->setText("");
    refreshData();
}

void MicroMallLayout1CartViewController::refreshData() {
    // An unreadable cart also has a count of 0, so it hides the total and both buttons just as an
    // empty one does; the message tells the two apart.
    const bool empty = lineCount_ == 0;
    bottomView_->setHidden(empty);
    noCartDataView_->setHidden(!empty);
    noCartMessage_->setText(readable_ ? kEmptyCartText : kUnreadableCartText);
    // Pressed looks end with the touch.
    submitOrderButton_->setBackgroundColor(orange());
    buyButton_->setBackgroundColor(platform::Color::white());
}

int MicroMallLayout1CartViewController::numberOfRows(platform::TableView& /*tableView*/, int /*section*/) {
    // The count of the last read, not a fresh one: the table and lineAt must agree on the number
    // of rows until the next reload.
    return static_cast<int>(lineCount_);
}

std::shared_ptr<platform::TableViewCell> MicroMallLayout1CartViewController::cellForRow(
    platform::TableView& tableView, platform::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<MicroMallLayout1CartCell>(
        tableView.dequeueReusableCell(MicroMallLayout1CartCell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<MicroMallLayout1CartCell>();
    }
    // With no row in action the comparison is false for any path, and the quantity can be edited.
    // With one, the matching row is told to show its delete button and the rows drawn meanwhile
    // refuse editing.
    cell->configureShowDelete(actionIndexPath_ == indexPath);
    cell->canEditing(!actionIndexPath_);
    cell->setCellDelegate(this);
    if (const VornCartItem* line = lineAt(indexPath.row)) {
        cell->setItem(*line);
    } else {
        cell->showNoLine();
    }
    cell->setRow(indexPath.row);
    return cell;
}

// Rows are asked for in order as the list scrolls: the lines are read from the asked one on, or up to
// it when the list scrolls back. Lines that cannot be read make the cart one that cannot be read.
const VornCartItem* MicroMallLayout1CartViewController::lineAt(int row) {
    // After a failed read lineCount_ is 0, so further rows asked for in the same pass stop here
    // instead of trying the table again.
    if (row < 0 || row >= lineCount_) {
        return nullptr;
    }
    const auto isRead = [this](std::int64_t line) {
        return line >= firstLineRead_ && line < firstLineRead_ + static_cast<std::int64_t>(linesRead_.size());
    };
    if (!isRead(row)) {
        firstLineRead_ = row < firstLineRead_ ? std::max<std::int64_t>(row - kLinesReadAtOnce + 1, 0) : row;
        std::optional<std::vector<VornCartItem>> lines =
            VornCartDao::sharedDao().loadItems(firstLineRead_, kLinesReadAtOnce);
        if (!lines) {
            showUnreadableCart();
            // The table is asking for its rows: it lets go of those it holds once it is done.
            platform::RunLoop::main().performAfter(this, std::string(kReloadPerform), platform::Duration(0),
                                                   [this] { dataTableView_->reloadData(); });
            return nullptr;
        }
        // Replacing the block ends the life of pointers handed out before, so a caller must use
        // its line before asking for another, as cellForRow does.
        linesRead_ = std::move(*lines);
    }
    // The block can be shorter than asked for, for instance when lines have left the cart since it
    // was counted; a row beyond it gets no line.
    return isRead(row) ? &linesRead_[static_cast<std::size_t>(row - firstLineRead_)] : nullptr;
}

// Does not reload: its callers go on to initData, which does.
void MicroMallLayout1CartViewController::clearAction() {
    actionIndexPath_.reset();
    protectView_->setHidden(true);
}

// A row's actions act on the line it shows, whatever the cart holds at its row by now.
void MicroMallLayout1CartViewController::didSelectIndex(MicroMallLayout1CartCell& cell, int /*row*/) {
    // While a row is in action a tap on a row only ends that action; it takes a second tap to open
    // the product.
    if (actionIndexPath_) {
        actionIndexPath_.reset();
        dataTableView_->reloadData();
        return;
    }
    if (!showsLine(cell)) {
        return;
    }
    // The id is copied out of the cell, which may be showing another line by the time the detail
    // screen is prepared.
    const std::string productId = platform::stringForKey(cell.cartItem().toDictionary(), "id");
    screens::pushScreen(*this, kProductDetail, {.prepare = [productId](platform::ViewController& detail) {
        if (auto* receiver = dynamic_cast<ProductIdReceiver*>(&detail)) {
            receiver->setProductId(productId);
        }
    }});
}

void MicroMallLayout1CartViewController::beginEditAtIndexPath(MicroMallLayout1CartCell& /*cell*/,
                                                              platform::IndexPath indexPath) {
    actionIndexPath_ = indexPath;
    protectView_->setHidden(false);
    // Scrolled, not reloaded: the row keeps the cell whose field is being edited.
    const double rowTop = dataTableView_->rectForRow(indexPath).y();
    // A row at 300 is scrolled by 210, which leaves it 90 below the top. One at 90 or less stays
    // where it is, as the offset would come out at zero or below.
    if (rowTop > kEditingRowTop) {
        dataTableView_->setContentOffset({0, rowTop - kEditingRowTop}, true);
    }
}

void MicroMallLayout1CartViewController::didDeleteItem(MicroMallLayout1CartCell& cell, int /*row*/) {
    clearAction();
    // A row without a line skips the table. The cart is read again even after a failed deletion,
    // so the line comes back covered.
    if (showsLine(cell) && !VornCartDao::sharedDao().deleteItemById(cell.cartItem().ID)) {
        screens::showMessageAlert(screens::kDeleteFailedText);
    }
    initData();
}

void MicroMallLayout1CartViewController::didUpdateItem(MicroMallLayout1CartCell& cell, int /*row*/,
                                                       std::int64_t amount) {
    clearAction();
    if (showsLine(cell) && !VornCartDao::sharedDao().updateItemAmountById(cell.cartItem().ID, amount)) {
        screens::showMessageAlert(kAmountNotChangedText);  // the line shows its stored amount again
    }
    initData();
}

void MicroMallLayout1CartViewController::cartLayout1CellUpdateItemStatus(
    std::optional<platform::IndexPath> indexPath) {
    // The reload passes the new state on to the other rows. The cover stays as it is, since over
    // the list it would catch the tap meant for the uncovered delete button.
    actionIndexPath_ = indexPath;
    dataTableView_->reloadData();
}

void MicroMallLayout1CartViewController::endQuantityEditing() {
    for (const auto& cell : dataTableView_->visibleCells()) {
        if (auto* row = dynamic_cast<MicroMallLayout1CartCell*>(cell.get())) {
            row->endQuantityEditing();
        }
    }
}

void MicroMallLayout1CartViewController::viewWillDisappear(bool animated) {
    endQuantityEditing();
    VornPageViewController::viewWillDisappear(animated);
}

void MicroMallLayout1CartViewController::protectAction() {
    // A quantity being typed is taken as it stands before the row stops being in action.
    endQuantityEditing();
    // Must precede the reload, because cellForRow decides from it whether the quantity fields take
    // input again.
    actionIndexPath_.reset();
    protectView_->setHidden(true);
    dataTableView_->reloadData();
}

void MicroMallLayout1CartViewController::submitOrderButtonAction() {
    endQuantityEditing();  // the order takes the quantity as typed
    // linesRead_ holds 24 lines at the most, so an order made from it could miss part of a longer
    // cart.
    std::optional<std::vector<VornCartItem>> lines = VornCartDao::sharedDao().loadAllItems();
    if (!lines) {
        screens::showMessageAlert(kUnreadableCartText);
        return;
    }
    if (lines->empty()) {
        initData();  // the lines shown have left the cart since it was read
        return;
    }
    // A refusal is a text to show, and the member stays in the cart; no value means that the order
    // may go on.
    if (const auto refusal = orderRefusal(*lines)) {
        screens::showMessageAlert(*refusal);
        return;
    }
    buyNow(std::move(*lines));
}

void MicroMallLayout1CartViewController::buyNow(std::vector<VornCartItem> lines) {
    screens::pushScreen(*this, kOrderForm,
                        {.prepare = [lines = std::move(lines)](platform::ViewController& form) {
                            if (auto* receiver = dynamic_cast<OrderListReceiver*>(&form)) {
                                receiver->setOrderList(lines);
                            }
                        }});
}

void MicroMallLayout1CartViewController::buyButtonDidSelected() {
    platform::NavigationController* navigation = navigationController();
    if (navigation == nullptr) {
        return;
    }
    // Going back to a categories screen already in the stack keeps repeated trips between cart and
    // shop from piling up screens. It is given the product tab before the pop, so it has it when
    // it shows; a new one is pushed only when none is found.
    for (const auto& screen : navigation->viewControllers()) {
        if (screens::isScreenOfClass(screen.get(), kCategories)) {
            const std::shared_ptr<platform::ViewController> categories = screen;  // outlives the pop
            screens::sendControllerInfo(*categories, productTab());
            navigation->popToViewController(*categories, true);
            return;
        }
    }
    screens::pushScreen(*this, kCategories, {.controllerInfo = productTab()});
}

}  // namespace vorn::mall
