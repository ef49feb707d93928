/*
 * Sets up three search result lists on one shared base. Each constructor gives the base its
 * request action, the name of the keyword parameter, the cell class and the row height, while the
 * overrides supply the module entry and the screen a tapped row opens. The product page adds to
 * this: it can send a category code, keeps its own page number, and makes itself the delegate of
 * its rows so that their cart button leads through addToCart to jumpTo.
 */
#include "Classes/Modules/Home/SearchResultPages.h"

#include "Classes/Modules/Home/HomeOpeners.h"
#include "Classes/Screens/CartOutcome.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Storage/Records/CartItemBuilders.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

// The one destination jumpTo accepts; addToCart passes it when the user chooses to go to the cart.
constexpr int kCartDestination = 1;

}  // namespace

// --- Information --------------------------------------------------------------------------------------

Home_PageLayout14SearchInfoViewController::Home_PageLayout14SearchInfoViewController()
    : HomeSearchResultsViewController({.action = "tabs_getPhotoInfoTabFromL2ToL1.action",
                                       .keywordParameter = "searchKey",
                                       .cellClass = "QuonPhoto_H_Info_Tab_Level2Layout2Cell",
                                       .rowHeight = 91,
                                       .reusesCells = false,
                                       .pullSetsLoading = false}) {}

// The DataInfo getter passed here selects the module, and openDetail hands the same entry to the
// detail screen.
ControllerInfo Home_PageLayout14SearchInfoViewController::moduleEntry() const {
    return home::moduleEntry(&DataInfo::getQuonPhoto_H_Info_Tab_Level2);
}

// The detail screen takes over this page's title, which the shop page does not pass on.
void Home_PageLayout14SearchInfoViewController::openDetail(const platform::Dictionary& row) {
    screens::pushScreen(*this, "QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController",
                        {.dataInfo = row, .controllerInfo = moduleEntry(), .title = title()});
}

// --- Shops --------------------------------------------------------------------------------------------

Home_PageLayout14SearchShopViewController::Home_PageLayout14SearchShopViewController()
    : HomeSearchResultsViewController({.action = "mctab_getAllBranchInfoByPage.action",
                                       .keywordParameter = "branchName",
                                       .cellClass = "QuonAbout_MerchantLayout1Cell",
                                       .rowHeight = 91,
                                       .reusesCells = false,
                                       .pullSetsLoading = false}) {}

ControllerInfo Home_PageLayout14SearchShopViewController::moduleEntry() const {
    return home::moduleEntry(&DataInfo::getQuonAbout_Merchant);
}

void Home_PageLayout14SearchShopViewController::openDetail(const platform::Dictionary& row) {
    screens::pushScreen(*this, "QuonAbout_MerchantLayout1DetailViewController",
                        {.dataInfo = row, .controllerInfo = moduleEntry()});
}

// --- Products -----------------------------------------------------------------------------------------

Home_PageLayout14SearchProductViewController::Home_PageLayout14SearchProductViewController()
    : HomeSearchResultsViewController({.action = "tabs_getWJProductListByCategory.action",
                                       .keywordParameter = "productName",
                                       .cellClass = "QuonProductListLayout1Cell",
                                       .rowHeight = 82,
                                       .reusesCells = true,
                                       .pullSetsLoading = true}) {}

// The base's own setup runs first, so the white background and the filter button are applied on
// top of whatever it sets. The button's handler holds a plain this and so relies on the page
// outliving its navigation item.
void Home_PageLayout14SearchProductViewController::viewDidLoad() {
    HomeSearchResultsViewController::viewDidLoad();
    dataTableView()->setBackgroundColor(platform::Color::white());
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(
        std::string("筛选"), [this](platform::BarButtonItem&) { flterButtonAction(); }));
}

ControllerInfo Home_PageLayout14SearchProductViewController::moduleEntry() const {
    return home::moduleEntry(&DataInfo::getQuonProductList);
}

void Home_PageLayout14SearchProductViewController::openDetail(const platform::Dictionary& row) {
    home::push(*this, home::productDetailScreen(row));
}

// Without a category the parameter is left out altogether rather than sent empty.
void Home_PageLayout14SearchProductViewController::addParameters(platform::Dictionary& params) const {
    if (dataInfo_) {
        params["categoryCode"] = platform::stringForKey(*dataInfo_, "code");
    }
}

// The cell's class is chosen by name in the constructor, so whether a row accepts a delegate is
// known only at run time; a cell of another kind is left as it is. Without the delegate a row's
// cart button would not reach addToCart.
void Home_PageLayout14SearchProductViewController::prepareCell(VornBaseTableViewCell& cell) {
    if (auto* row = dynamic_cast<ProductListCellDelegateReceiver*>(&cell)) {
        row->setDelegate(this);
    }
}

// The bottom margin counts only under the home layouts that have a tab bar below the page.
double Home_PageLayout14SearchProductViewController::listHeight() const {
    // With a view height of 568, a top margin of 64 and a bottom margin of 49, the list is 455
    // high above a tab bar and 504 high without one.
    return getViewFrameHeight() - getTopMargin() -
           (screens::homeLayoutKeepsBottomBar() ? getBottomMargin() : 0);
}

// The item is saved first and the outcome shown afterwards, so going to the cart is a separate
// step that the callback takes. That callback can run after the page is gone, hence the weak
// reference: an expired one casts to an empty pointer and nothing happens. The cast is needed
// because weak_from_this gives the base type, which has no jumpTo.
void Home_PageLayout14SearchProductViewController::addToCart(VornBaseTableViewCell& /*cell*/,
                                                             const platform::Dictionary& product) {
    const CartAddition outcome = VornCartDao::sharedDao().saveItem(cartItemFromHomeSearch(product));
    const std::weak_ptr<platform::ViewController> weak = weak_from_this();
    screens::showCartOutcome(outcome, [weak] {
        if (const auto page =
                std::dynamic_pointer_cast<Home_PageLayout14SearchProductViewController>(weak.lock())) {
            page->jumpTo(kCartDestination);
        }
    });
}

void Home_PageLayout14SearchProductViewController::jumpTo(int destination) {
    if (destination != kCartDestination) {
        return;
    }
    auto cart = home::screenOfClass("MicroMallLayout1CartViewController", "");
    // The cart screen is made by class name, so the cast finds out whether it accepts a module
    // entry; it also skips a null screen. The entry must be set before the push, which moves the
    // pointer away.
    if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(cart.get())) {
        receiver->setControllerInfo(controllerInfo());
    }
    home::push(*this, std::move(cart));
}

void Home_PageLayout14SearchProductViewController::flterButtonAction() {
    home::push(*this, home::screenOfClass("CategoryLevel1Layout1ViewController", ""));
}

}  // namespace vorn
