/*
 * Shows a paged product list under a search bar and opens a product's detail or puts a row into
 * the cart. The list works in one of two modes, held in isFiltrate_: by category with an optional
 * keyword, or by a set of attributes kept in filtrateData_. Both modes send their request through
 * requestPage and meet again in didLoadPage, while their failures take separate ways.
 * Notifications change the mode or keyword from outside: a filter reloads at once, a keyword waits
 * in refreshData_ until the screen appears again. initView must run before the first load, since
 * it sizes the table and registers for those notifications.
 */
#include "Classes/Modules/Product/QuonProductListLayout1ViewController.h"

#include <any>
#include <cmath>

#include "Classes/Modules/Product/MallShortcuts.h"
#include "Classes/Modules/Product/QuonProductListLayout1Cell.h"
#include "Classes/Screens/CartOutcome.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Storage/Records/CartItemBuilders.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::product {
namespace {

constexpr const char* kCategoryAction = "tabs_getWJProductListByCategory.action";
constexpr const char* kAttributeAction = "tabs_getProductListByAttribute.action";
// Screens are named by text here and in the stack search below, so the compiler does not notice a
// misspelt or renamed class.
constexpr const char* kDetailScreen = "QuonProductListLayout1DetailViewController";
constexpr const char* kSearchScreen = "QuonProductSearchLayout1ViewController";
constexpr const char* kCategoryScreen = "CategoryLevel1Layout1ViewController";
constexpr const char* kMerchantList = "QuonAbout_MerchantLayout1ViewController";
constexpr const char* kHomeLayout14 = "Home_PageLayout14ViewController";
// The search bar's own layout.
const platform::Rect kSearchFieldFrame{8, 7, 244, 30};
// With the field ending at 8 + 244 = 252, this leaves a gap of 8, and 260 + 52 = 312 leaves the
// same margin at the right of a 320 wide screen.
const platform::Rect kFilterButtonFrame{260, 7, 52, 30};

// Returns an empty object when no configuration is loaded, so callers can look up keys without a
// check of their own.
ControllerInfo productTab() {
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    return dataInfo ? dataInfo->getQuonProductList() : ControllerInfo::object();
}

// The first screen of the stack, from its root, made under one of the class names.
platform::ViewController* firstOnStack(const platform::NavigationController* navigation,
                                       std::initializer_list<const char*> classNames) {
    // A screen outside a navigation stack has no earlier screens, which callers see as "not
    // found".
    if (navigation == nullptr) {
        return nullptr;
    }
    // The stack is the outer loop, so position decides and not the order of the names: a category
    // grid nearer the root is returned even if the merchant list is named first. The stack keeps
    // ownership of the result.
    for (const auto& screen : navigation->viewControllers()) {
        for (const char* className : classNames) {
            if (screens::isScreenOfClass(screen.get(), className)) {
                return screen.get();
            }
        }
    }
    return nullptr;
}

}  // namespace

QuonProductListLayout1ViewController::QuonProductListLayout1ViewController() {
    setPullSetsLoading(true);
    setTitle(platform::stringForKey(productTab(), "Title"));
}

QuonProductListLayout1ViewController::~QuonProductListLayout1ViewController() = default;

void QuonProductListLayout1ViewController::loadView() {
    PagedListScreen::loadView();
    // The base class has to create the view first; the bar is then added over what it built.
    buildSearchBar(*view());
}

void QuonProductListLayout1ViewController::buildSearchBar(platform::View& root) {
    searchView_ =
        std::make_shared<platform::View>(platform::Rect{0, 0, root.bounds().width(), kSearchBarHeight});
    searchView_->setBackgroundColor(screens::colorOfText(Text("#B2B2B2")));
    searchBgView_ = std::make_shared<platform::View>(kSearchFieldFrame);
    searchBgView_->setCornerRadius(3);
    searchBgView_->setBorderColor(screens::colorOfText(Text("#b2b2b2")));
    searchBgView_->setBorderWidth(0.5);
    searchLabel_ = std::make_shared<platform::Label>(platform::Rect{0, 0, kSearchFieldFrame.width(), 30});
    searchLabel_->setBackgroundColor(screens::colorOfText(Text("#f2f2f2")));
    searchLabel_->setCornerRadius(3);
    searchLabel_->setText("  搜索商品");
    searchLabel_->setTextColor(platform::Color::gray());
    // Covers the label completely and is added after it, so the apparent text field is really a
    // button that opens the search screen.
    searchButton_ = std::make_shared<platform::Button>(platform::Rect{0, 0, kSearchFieldFrame.width(), 30});
    searchButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { searchButtonAction(); });
    filterButton_ = std::make_shared<platform::Button>(kFilterButtonFrame);
    filterButton_->setTitle("筛选");
    filterButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { flterButtonAction(); });
    searchBgView_->addSubview(searchLabel_);
    searchBgView_->addSubview(searchButton_);
    searchView_->addSubview(searchBgView_);
    searchView_->addSubview(filterButton_);
    root.addSubview(searchView_);
}

void QuonProductListLayout1ViewController::viewDidLoad() {
    PagedListScreen::viewDidLoad();
    initView();
    // Parameters handed over before loading start the list in attribute mode; without them it
    // begins with the category. They are copied, because the filter is changed for each page.
    if (parmas_) {
        isFiltrate_ = true;
        filtrateData_ = *parmas_;
        refreshByFiltrate(true);
    } else {
        initPhotoInfoTabData(true);
    }
}

void QuonProductListLayout1ViewController::viewWillAppear(bool animated) {
    PagedListScreen::viewWillAppear(animated);
    // Picks up a keyword that arrived while another screen was in front. The load clears the flag,
    // so an ordinary return does not fetch again. It also leaves attribute mode, so a new keyword
    // replaces an active filter.
    if (refreshData_) {
        initPhotoInfoTabData(true);
    }
}

void QuonProductListLayout1ViewController::initView() {
    PagedListScreen::initView();
    // Reached from this home layout, the list gives up its search bar. The flag is only ever
    // raised here, so a value set beforehand survives.
    if (firstOnStack(navigationController(), {kHomeLayout14}) != nullptr) {
        hideSearchView_ = true;
    }
    // The table gets what is left after the top margin and, where they are shown, the bottom bar
    // and the search bar. The same flag must drive height, origin and visibility, or the table
    // would lie under the bar or leave a gap.
    double height = getViewFrameHeight() - getTopMargin();
    if (screens::homeLayoutKeepsBottomBar()) {
        height -= getBottomMargin();
    }
    if (!hideSearchView_) {
        height -= kSearchBarHeight;
    }
    platform::Rect list = dataTableView().frame();
    list.origin.y = hideSearchView_ ? 0 : kSearchBarHeight;
    // Rounded down to whole points, for example 410.5 to 410, so the table never reaches past the
    // space worked out above.
    list.size.height = std::floor(height);
    dataTableView().setFrame(list);
    dataTableView().setBackgroundColor(platform::Color::white());
    searchView_->setHidden(hideSearchView_);
    noDataView()->setTextColor(screens::listTextGrey());

    observations_.observe(screens::kSearchProduct, [this](const platform::Notification& notification) {
        // The pointer form of any_cast yields null for another type instead of throwing. A
        // notification without a std::string therefore clears the keyword, and the next load lists
        // without one.
        const auto* keyword = std::any_cast<std::string>(&notification.object);
        getKeyWord(keyword != nullptr ? std::optional<std::string>(*keyword) : std::nullopt);
    });
    observations_.observe(screens::kProductListRefresh, [this](const platform::Notification& notification) {
        // Here a payload of another type is ignored and the current list stays.
        if (const auto* filter = std::any_cast<platform::Dictionary>(&notification.object)) {
            configureRefreshData(*filter);
        }
    });
}

// The screen's own setting wins over that of the product tab. The result may still be empty, in
// which case no tab is sent and nothing is stored.
std::string QuonProductListLayout1ViewController::tabId() const {
    const std::string own = platform::stringForKey(controllerInfo(), "TabId");
    return own.empty() ? platform::stringForKey(productTab(), "TabId") : own;
}

// Optional values are left out rather than sent empty. Pages are counted from one on the server's
// side: after a reset to 0 the request asks for "1", and with the current page at 2 it asks for
// "3".
platform::Dictionary QuonProductListLayout1ViewController::categoryParameters() const {
    platform::Dictionary params = platform::Dictionary::object();
    if (const std::string tab = tabId(); !tab.empty()) {
        params["customizeTabId"] = tab;
    }
    if (dataInfo_) {
        params["categoryCode"] = platform::stringForKey(*dataInfo_, "code");
    }
    params["current"] = platform::format("%d", currentPage() + 1);
    if (productName_) {
        params["productName"] = *productName_;
    }
    if (bigCode_) {
        params["bigCateGoryCode"] = *bigCode_;
    }
    return params;
}

// Keeps further loading in the mode now active, so page two of a filtered list is not taken from
// the category.
void QuonProductListLayout1ViewController::initData(bool fresh) {
    if (isFiltrate_) {
        refreshByFiltrate(fresh);
    } else {
        initPhotoInfoTabData(fresh);
    }
}

void QuonProductListLayout1ViewController::initPhotoInfoTabData(bool refresh) {
    isFiltrate_ = false;
    // Has to happen before the parameters are built, since they read the current page.
    if (refresh) {
        setCurrentPage(0);
    }
    // Cleared before the request and not on success, so a failed load is not repeated merely
    // because the screen appears again.
    refreshData_ = false;
    requestPage(
        kCategoryAction, categoryParameters(),
        [this, refresh](platform::Dictionary&& reply) { didLoadPage(refresh, std::move(reply)); },
        [this, refresh] {
            // The stored page is passed as a fallback for failPage to use. The empty notice is
            // decided afterwards, from the records as that step leaves them.
            failPage(refresh, [this] { return showStoredPage(); });
            showNoDataView(dataSource_.empty());
        });
}

void QuonProductListLayout1ViewController::refreshByFiltrate(bool refresh) {
    isFiltrate_ = true;
    if (refresh) {
        setCurrentPage(0);
    }
    // Only the page number is overwritten; the other attributes stay in the member, so later pages
    // ask with the same filter.
    filtrateData_["current"] = platform::format("%d", currentPage() + 1);
    requestPage(
        kAttributeAction, filtrateData_,
        [this, refresh](platform::Dictionary&& reply) { didLoadPage(refresh, std::move(reply)); },
        [this] { didFailFilter(); });
}

// Only the category mode's first page is kept, under the tab id; a list without a tab id keeps nothing.
void QuonProductListLayout1ViewController::didLoadPage(bool refresh, platform::Dictionary&& reply) {
    // Read before the next call, because that one moves the reply away.
    takePageNumbers(reply);
    const std::string tab = tabId();
    const bool keeps = !isFiltrate_ && !tab.empty();
    // An empty action name tells the base class to keep nothing. Otherwise action and tab id form
    // the key, and showStoredPage must use the same pair to find the reply.
    takeRecordsOfReply(refresh, std::move(reply), keeps ? kCategoryAction : "", tab);
}

bool QuonProductListLayout1ViewController::showStoredPage() {
    const std::string tab = tabId();
    // False without a tab id, as nothing was stored for such a list either.
    return !tab.empty() && showStoredListReply(kCategoryAction, tab);
}

// A failed attribute request alerts, then lists the whole category again.
void QuonProductListLayout1ViewController::didFailFilter() {
    // The failed request is wound up before the new one starts; doing it afterwards would end the
    // loading display of a request still under way. The reload below also returns to category mode
    // and to the first page.
    setLoading(false);
    dataTableView().stopRefreshData();
    progressHUD()->dismiss();
    screens::showLoadErrorAlert();
    initPhotoInfoTabData(true);
    showNoDataView(dataSource_.empty());
}

// Just records the keyword and asks for a reload; no request is sent until viewWillAppear. No
// keyword means the list is no longer narrowed by name.
void QuonProductListLayout1ViewController::getKeyWord(const std::optional<std::string>& keyword) {
    refreshData_ = true;
    productName_ = keyword;
    setTitle(platform::stringForKey(productTab(), "Title"));
}

void QuonProductListLayout1ViewController::configureRefreshData(const platform::Dictionary& filter) {
    isFiltrate_ = true;
    // Anything that is not an object becomes an empty one, because refreshByFiltrate writes the
    // page number into it by key.
    filtrateData_ = filter.is_object() ? filter : platform::Dictionary::object();
    refreshByFiltrate(true);
}

void QuonProductListLayout1ViewController::searchButtonAction() {
    screens::pushScreen(*this, kSearchScreen, {});
}

// Back to the merchant list or the category grid on the stack; else, without a big category, on to the
// category grid.
void QuonProductListLayout1ViewController::flterButtonAction() {
    platform::NavigationController* navigation = navigationController();
    if (platform::ViewController* earlier = firstOnStack(navigation, {kMerchantList, kCategoryScreen})) {
        navigation->popToViewController(*earlier, true);
        return;
    }
    // A blank code counts as none. With a real one and neither screen on the stack, the tap has no
    // effect.
    if (!bigCode_ || platform::isBlank(*bigCode_)) {
        screens::pushScreen(*this, kCategoryScreen, {});
    }
}

void QuonProductListLayout1ViewController::jumpTo(int shortcut) {
    // The products shortcut is left out, since this list is already its destination.
    if (shortcut != kMallProducts) {
        openShortcut(*this, shortcut, controllerInfo());
    }
}

void QuonProductListLayout1ViewController::addToCart(VornBaseTableViewCell& /*cell*/,
                                                     const platform::Dictionary& product) {
    const CartAddition outcome = VornCartDao::sharedDao().saveItem(cartItemFromProductListRow(product));
    // The alert can outlast the screen, so its action holds a weak reference: if the list is gone
    // by then, the lock fails and no jump follows. The cast is needed because the reference is to
    // the base class, which has no jumpTo.
    const std::weak_ptr<platform::ViewController> weak = weak_from_this();
    screens::showCartOutcome(outcome, [weak] {
        if (const auto list = std::dynamic_pointer_cast<QuonProductListLayout1ViewController>(weak.lock())) {
            list->jumpTo(kCart);
        }
    });
}

void QuonProductListLayout1ViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    const platform::Dictionary& product =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    // Guards against a tap on a row that no longer has a record behind it.
    if (platform::isAbsent(product)) {
        return;
    }
    // Copied out of the record, because the reference points into dataSource_ and the closure must
    // not depend on it. The detail screen gets the id through the receiver interface, so this code
    // needs no knowledge of its class.
    const std::string productId = platform::stringForKey(product, "id");
    screens::pushScreen(*this, kDetailScreen, {.prepare = [productId](platform::ViewController& detail) {
        if (auto* receiver = dynamic_cast<ProductIdReceiver*>(&detail)) {
            receiver->setProductId(productId);
        }
    }});
}

std::shared_ptr<platform::TableViewCell> QuonProductListLayout1ViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    auto cell = std::dynamic_pointer_cast<QuonProductListLayout1Cell>(
        tableView.dequeueReusableCellWithIdentifier(QuonProductListLayout1Cell::kIdentifier));
    // Covers both an empty reuse queue and a cell of another type, as the cast gives null in
    // either case.
    if (!cell) {
        cell = std::make_shared<QuonProductListLayout1Cell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Record and delegate are set on new and reused cells alike; otherwise a reused cell would go
    // on showing the row it served before.
    cell->setDataInfo(platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index)));
    cell->setDelegate(this);
    return cell;
}

// One fixed height for every row, so nothing has to be measured and the cell's layout must fit
// into it.
double QuonProductListLayout1ViewController::heightForRowAtIndex(VornSimpleTableView& /*tableView*/,
                                                                 int /*index*/) {
    return QuonProductListLayout1Cell::kRowHeight;
}

}  // namespace vorn::product
