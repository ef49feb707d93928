/*
 * Lists the member's favourites of one kind at a time under a bar of four buttons.
 * currentShowType_ selects the kind, and with it the caption, row cell and detail screen in
 * kTypes; choosing one reads its first page through pages_, and scrolling reads on. The rows are
 * drawn from dataSource_, and a panel covers the list while that is empty. Product rows handle
 * their own taps and sliding delete button and report back through delegate calls, with
 * actionIndexPath_ naming the uncovered row; the other kinds rely on the table's own selection and
 * deletion.
 */
#include "Classes/Modules/Mall/MicroMallLayout1MemberStoreViewController.h"

#include <array>
#include <cmath>

#include "Classes/Screens/CartOutcome.h"
#include "Classes/Screens/CellFactory.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Storage/Records/CartItemBuilders.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/OwnedCallback.h"

namespace vorn::mall {
namespace {

// Types count from 1, so this is the third entry of kTypes.
constexpr int kProductType = 3;
constexpr double kWidth = 320;
constexpr double kBarHeight = 44;
constexpr const char* kCartScreen = "MicroMallLayout1CartViewController";
constexpr const char* kProductDetail = "QuonProductListLayout1DetailViewController";
constexpr const char* kNoFavouritesText = "暂无收藏";

// Per type in force (1 to 4): its button's caption, the row cell of the module it came from, and the
// detail screen a row opens.
struct FavouriteType {
    const char* caption;
    const char* cell;
    const char* detail;
};
// The order is binding: type t sits at index t - 1, and its button has the tag kFirstTypeTag + t -
// 1. The fourth entry, for example, is type 4 with the tag kFirstTypeTag + 3.
constexpr std::array<FavouriteType, 4> kTypes = {{
    {"资讯", "QuonPhoto_H_Info_Tab_Level2Layout2Cell",
     "QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController"},
    {"门店", "QuonAbout_MerchantLayout1Cell", "QuonAbout_MerchantLayout1DetailViewController"},
    {"商品", "MicroMallLayout1StoreCell", kProductDetail},
    {"供求", "QuonPhoto_Info_Post_TabLayout1Cell", "QuonPhoto_Info_Post_TabLayout1DetailViewController"},
}};

// The title a detail opened from a favourite gets: "资讯" for an article, the module's own for a branch
// or a post.
std::string detailTitle(int type) {
    // Without data info a branch or a post gets an empty title. The default case serves type 4,
    // since didSelectRow turns products away before asking for a title.
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    switch (type) {
        case 1:
            return "资讯";
        case 2:
            return dataInfo ? platform::stringForKey(dataInfo->getQuonAbout_Merchant(), "Title")
                            : std::string();
        default:
            return dataInfo ? platform::stringForKey(dataInfo->getQuonPhoto_Info_Post_Tab(), "Title")
                            : std::string();
    }
}

}  // namespace

MicroMallLayout1MemberStoreViewController::MicroMallLayout1MemberStoreViewController() {
    setTitle("我的收藏");
}

MicroMallLayout1MemberStoreViewController::~MicroMallLayout1MemberStoreViewController() {
    // The table is made in loadView, so a screen dropped before that has none. Where it exists it
    // is shared and could outlive the screen, and must not go on calling it.
    if (storeTableView_) {
        storeTableView_->setDataSource(nullptr);
        storeTableView_->setDelegate(nullptr);
    }
}

void MicroMallLayout1MemberStoreViewController::loadView() {
    VornPageViewController::loadView();
    typeBar_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kBarHeight});
    typeBar_->setTag(kTypeBarTag);
    typeBar_->setBackgroundColor(platform::Color::white());
    // Four buttons of 320 / 4 = 80 points, at 0, 80, 160 and 240. typeButton finds them by their
    // place among the bar's subviews, so they have to be added in this order and with nothing else
    // before them.
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        auto button = std::make_shared<platform::Button>(
            platform::Rect{static_cast<double>(i) * kWidth / 4, 0, kWidth / 4, kBarHeight});
        const int tag = kFirstTypeTag + static_cast<int>(i);
        button->setTag(tag);
        button->setTitle(kTypes[i].caption);
        button->setTitleColor(platform::Color::gray());
        button->setTitleColor(platform::Color::black(), platform::ControlState::Selected);
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this, tag](platform::Control&) { topButtonAction(tag); });
        typeBar_->addSubview(button);
    }
    // The list and the panel start with no height; initView gives both the same area. The panel is
    // added later and so covers the list when shown.
    storeTableView_ = std::make_shared<platform::TableView>(platform::Rect{0, kBarHeight, kWidth, 0});
    storeTableView_->setDataSource(this);
    storeTableView_->setDelegate(this);
    hideView_ = std::make_shared<platform::View>(platform::Rect{0, kBarHeight, kWidth, 0});
    hideView_->setBackgroundColor(platform::Color::white());
    panelMessage_ = std::make_shared<platform::Label>();
    panelMessage_->setText(kNoFavouritesText);
    panelMessage_->setTextAlignment(platform::TextAlignment::Center);
    panelMessage_->setTextColor(platform::Color::gray());
    hideView_->addSubview(panelMessage_);
    view()->addSubview(typeBar_);
    view()->addSubview(storeTableView_);
    view()->addSubview(hideView_);
}

void MicroMallLayout1MemberStoreViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    initView();
}

void MicroMallLayout1MemberStoreViewController::initView() {
    // The list fills the content area below the type bar, so its last row can be scrolled fully into view.
    const double bottomMargin = screens::homeLayoutKeepsBottomBar() ? getBottomMargin() : 0;
    const double height = getViewFrameHeight() - getTopMargin() - bottomMargin - kBarHeight;
    storeTableView_->setFrame({0, kBarHeight, storeTableView_->frame().width(), height});
    hideView_->setFrame({0, kBarHeight, kWidth, height});
    // Rounding down keeps the label on whole points: a height of 367 gives 183 - 10 = 173.
    panelMessage_->setFrame({0, std::floor(height / 2) - 10, kWidth, 20});
    // The type and the lit button are set together here and in topButtonAction; the other buttons
    // are still unselected, as they were built.
    currentShowType_ = 1;
    typeButton(kFirstTypeTag).setSelected(true);
    initData();
}

platform::Button& MicroMallLayout1MemberStoreViewController::typeButton(int tag) const {
    // Throws for a tag outside the bar, so callers pass only tags that loadView gave out.
    return dynamic_cast<platform::Button&>(
        *typeBar_->subviews().at(static_cast<std::size_t>(tag - kFirstTypeTag)));
}

void MicroMallLayout1MemberStoreViewController::readFavourites() {
    pages_.readFirst(kind());
    // One height serves the whole list. For the other modules it is taken from a real cell filled
    // with the first record, which is why the page must be read beforehand and an empty list has
    // to fall back on the constant. Products skip the measuring, as their height is known.
    rowHeight_ = currentShowType_ == kProductType || dataSource_.empty()
                     ? MicroMallLayout1StoreCell::kRowHeight
                     : rowCell({0, 0})->frame().height();
}

void MicroMallLayout1MemberStoreViewController::didScroll(platform::ScrollView& /*scrollView*/) {
    // The screen is passed weakly, so a read still to come does not keep it alive after it was
    // left.
    pages_.readOnSoon(weak_from_this(), *storeTableView_);
}

void MicroMallLayout1MemberStoreViewController::showPanelWhenEmpty() {
    // Asked for each time, since a list can also be empty because its read failed.
    panelMessage_->setText(pages_.emptyListText(kNoFavouritesText));
    hideView_->setHidden(!dataSource_.empty());
}

// A kind chosen shows from its newest favourite: read a page at a time, it would otherwise open where
// the last kind was scrolled to, at the end of its first page.
void MicroMallLayout1MemberStoreViewController::initData() {
    // The new records must be in place before the reload draws them. The panel is judged last,
    // because reading on may still bring rows to a list that was empty.
    readFavourites();
    storeTableView_->setContentOffset({0, 0});
    storeTableView_->reloadData();
    pages_.readOnNearTheEnd(*storeTableView_);  // after a failed read, this reads from the newest again
    showPanelWhenEmpty();
}

void MicroMallLayout1MemberStoreViewController::topButtonAction(int tag) {
    // The tag becomes an index into kTypes, so one from outside the bar is dropped here.
    if (tag < kFirstTypeTag || tag >= kFirstTypeTag + static_cast<int>(kTypes.size())) {
        return;
    }
    // The third button, tag kFirstTypeTag + 2, gives type 3, the products.
    currentShowType_ = tag - kFirstTypeTag + 1;
    // The path belongs to the list being left; kept, it would uncover the delete button of the
    // same row in the new one.
    actionIndexPath_.reset();
    for (int other = kFirstTypeTag; other < kFirstTypeTag + static_cast<int>(kTypes.size()); ++other) {
        typeButton(other).setSelected(other == tag);
    }
    // Runs for the kind already showing as well, so tapping it again reads it afresh from the top.
    initData();
}

int MicroMallLayout1MemberStoreViewController::numberOfRows(platform::TableView& /*tableView*/,
                                                            int /*section*/) {
    return static_cast<int>(dataSource_.size());
}

// Serves the table and also readFavourites, which measures the first row with it, so it must
// depend on nothing but the current type and dataSource_.
std::shared_ptr<platform::TableViewCell> MicroMallLayout1MemberStoreViewController::rowCell(
    platform::IndexPath indexPath) {
    const platform::Dictionary& record =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(indexPath.row));
    if (currentShowType_ == kProductType) {
        auto cell = std::dynamic_pointer_cast<MicroMallLayout1StoreCell>(
            storeTableView_->dequeueReusableCell(MicroMallLayout1StoreCell::kIdentifier));
        if (!cell) {
            cell = std::make_shared<MicroMallLayout1StoreCell>();
        }
        // A product cell is told here whether it is the uncovered one and whether editing is
        // allowed, so a change of actionIndexPath_ shows only after a reload.
        cell->configureShowDelete(actionIndexPath_ == indexPath);
        cell->canEditing(!actionIndexPath_);
        cell->setDataInfo(record);
        cell->setRow(indexPath.row);
        cell->setCellDelegate(this);
        return cell;
    }
    // Rows of the other modules are made fresh for each kind: a reused row could be of another module.
    auto cell = screens::createCellOrPlaceholder(kTypes[static_cast<std::size_t>(currentShowType_ - 1)].cell);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setDataInfo(record);
    return cell;
}

std::shared_ptr<platform::TableViewCell> MicroMallLayout1MemberStoreViewController::cellForRow(
    platform::TableView& /*tableView*/, platform::IndexPath indexPath) {
    return rowCell(indexPath);
}

std::optional<double> MicroMallLayout1MemberStoreViewController::heightForRow(
    platform::TableView& /*tableView*/, platform::IndexPath /*indexPath*/) {
    // Worked out once for each kind read, so the table can ask for any number of rows without a
    // cell being built for the answer.
    return rowHeight_;
}

void MicroMallLayout1MemberStoreViewController::didSelectRow(platform::TableView& /*tableView*/,
                                                             platform::IndexPath indexPath) {
    const platform::Dictionary& record =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(indexPath.row));
    if (currentShowType_ == kProductType || !record.is_object()) {
        return;  // a product row takes its taps itself
    }
    screens::pushScreen(
        *this, kTypes[static_cast<std::size_t>(currentShowType_ - 1)].detail,
        {.dataInfo = record, .controllerInfo = controllerInfo(), .title = detailTitle(currentShowType_)});
}

bool MicroMallLayout1MemberStoreViewController::canEditRow(platform::TableView& /*tableView*/,
                                                           platform::IndexPath /*indexPath*/) {
    // Product rows bring their own sliding delete button, and the table's swipe would compete with
    // it.
    return currentShowType_ != kProductType;
}

void MicroMallLayout1MemberStoreViewController::commitEditingStyle(platform::TableView& tableView,
                                                                   platform::TableViewCellEditingStyle style,
                                                                   platform::IndexPath indexPath) {
    const platform::Dictionary& record =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(indexPath.row));
    if (style != platform::TableViewCellEditingStyle::Delete || !record.is_object()) {
        return;
    }
    // `record` refers into dataSource_, which the deletion may change, so a copy is handed over.
    pages_.deleteFavourite(platform::Dictionary(record), tableView);
    showPanelWhenEmpty();
}

std::string MicroMallLayout1MemberStoreViewController::titleForDeleteConfirmationButton(
    platform::TableView& /*tableView*/, platform::IndexPath /*indexPath*/) {
    return "删除";
}

void MicroMallLayout1MemberStoreViewController::addToCart(MicroMallLayout1StoreCell& /*cell*/,
                                                          const platform::Dictionary& product) {
    const CartAddition outcome = VornCartDao::sharedDao().saveItem(cartItemFromFavourite(product));
    // The member may answer after the screen has gone; the wrapper then keeps the callback from
    // using a dead `this`.
    screens::showCartOutcome(
        outcome, platform::whileAlive(weak_from_this(), std::function<void()>([this] { goToShopCart(); })));
}

void MicroMallLayout1MemberStoreViewController::goToShopCart() {
    screens::pushScreen(*this, kCartScreen, {.controllerInfo = controllerInfo()});
}

void MicroMallLayout1MemberStoreViewController::storeLayout1CellUpdateItemStatus(
    std::optional<platform::IndexPath> indexPath) {
    actionIndexPath_ = indexPath;
    storeTableView_->reloadData();
}

void MicroMallLayout1MemberStoreViewController::didDeleteItem(MicroMallLayout1StoreCell& /*cell*/, int row) {
    // Removing a row moves those below it up, so the old path would uncover the delete button of a
    // neighbour.
    actionIndexPath_.reset();
    // Held by value, because the removal may take the element out of dataSource_ while it is still
    // being used.
    const platform::Dictionary record = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(row));
    if (record.is_object()) {
        pages_.removeFavourite(record);
    }
    storeTableView_->reloadData();
    // A shorter list may have come close to its end without any scrolling, so reading on is
    // prompted here; the panel follows, once it is known whether rows remain.
    pages_.readOnNearTheEnd(*storeTableView_);
    showPanelWhenEmpty();
}

void MicroMallLayout1MemberStoreViewController::didSelectIndex(MicroMallLayout1StoreCell& /*cell*/, int row) {
    // With a delete button uncovered, a tap on a product covers it again and opens nothing.
    if (actionIndexPath_) {
        actionIndexPath_.reset();
        storeTableView_->reloadData();
        return;
    }
    const std::string productId =
        platform::stringForKey(platform::valueAtIndex(dataSource_, static_cast<std::size_t>(row)), "id");
    // The id travels in the lambda by value, so the detail screen does not depend on this list
    // staying as it is.
    screens::pushScreen(*this, kProductDetail, {.prepare = [productId](platform::ViewController& detail) {
        if (auto* receiver = dynamic_cast<ProductIdReceiver*>(&detail)) {
            receiver->setProductId(productId);
        }
    }});
}

}  // namespace vorn::mall
