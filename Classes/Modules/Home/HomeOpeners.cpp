/*
 * Makes the screens the home pages lead to and puts them on the opener's navigation stack. Most
 * are created by class name and then asked through dynamic_cast whether they take an id, a code or
 * a flag, so the module needs no concrete screen type. The push functions finish this hand-over
 * before push; the others return the screen for the caller to push.
 */
#include "Classes/Modules/Home/HomeOpeners.h"

#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::home {

void push(platform::ViewController& opener, std::shared_ptr<platform::ViewController> screen) {
    if (platform::NavigationController* navigation = opener.navigationController()) {
        navigation->pushViewController(std::move(screen), true);
    }
}

std::shared_ptr<platform::ViewController> screenOfClass(std::string_view className,
                                                        const std::string& title) {
    auto screen = screens::createScreenOrPlaceholder(className, title);
    // An empty title is not set, so it cannot blank a title the screen gave itself.
    if (!title.empty()) {
        screen->setTitle(title);
    }
    return screen;
}

std::shared_ptr<platform::ViewController> productDetailScreen(const platform::Dictionary& product) {
    auto screen = screens::createScreenOrPlaceholder("QuonProductListLayout1DetailViewController", "");
    if (auto* receiver = dynamic_cast<ProductIdReceiver*>(screen.get())) {
        receiver->setProductId(platform::stringForKey(product, "id"));
    }
    return screen;
}

void pushProductList(platform::ViewController& opener, const platform::Dictionary& category) {
    auto list =
        screenOfClass("QuonProductListLayout1ViewController", platform::stringForKey(category, "itemName"));
    // Each receiver is asked for on its own, so a list that implements only one of the two still
    // gets that part.
    if (auto* receiver = dynamic_cast<BigCodeReceiver*>(list.get())) {
        receiver->setBigCode(platform::stringForKey(category, "code"));
    }
    if (auto* receiver = dynamic_cast<HideSearchViewReceiver*>(list.get())) {
        receiver->setHideSearchView(true);
    }
    push(opener, std::move(list));
}

// Taking the getter as a member pointer keeps the check for a missing project description in one
// place; the empty object then yields empty texts in lookups such as merchantModuleTitle.
ControllerInfo moduleEntry(ControllerInfo (DataInfo::*lookup)() const) {
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    return dataInfo ? ((*dataInfo).*lookup)() : ControllerInfo::object();
}

std::string merchantModuleTitle() {
    return platform::stringForKey(moduleEntry(&DataInfo::getQuonAbout_Merchant), "Title");
}

void pushBranchDetail(platform::ViewController& opener, const platform::Dictionary& branch) {
    screens::pushScreen(opener, "QuonAbout_MerchantLayout1DetailViewController",
                        {.dataInfo = branch, .title = merchantModuleTitle()});
}

// Goes to the factory directly, so no setTitle follows here, unlike in scanScreen.
std::shared_ptr<platform::ViewController> searchScreen() {
    return screens::createScreenOrPlaceholder("Home_PageLayout14SearchViewController", "搜索");
}

std::shared_ptr<platform::ViewController> scanScreen() {
    return screenOfClass("QDScan_QRCodeLayout1ViewController", "二维码扫描");
}

}  // namespace vorn::home
