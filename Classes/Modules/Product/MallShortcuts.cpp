/*
 * Opens the mall screen that belongs to a shortcut number, pushing it from the opener or handing
 * over to the cart and login helpers. The product, order and cart screens get the caller's
 * controller info, while the member centre gets its own tab's.
 */
#include "Classes/Modules/Product/MallShortcuts.h"

#include "Classes/Screens/CartOutcome.h"
#include "Classes/Screens/LoginGate.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"

namespace vorn::product {
namespace {

ControllerInfo memberTab() {
    // Without application data or a tab named "Member" the result is an empty object, so the
    // member screen still opens.
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    const auto tab = dataInfo ? dataInfo->getFirstTabInfoByTabName("Member") : std::nullopt;
    return tab.value_or(ControllerInfo::object());
}

}  // namespace

void openShortcut(platform::ViewController& opener, int shortcut, const ControllerInfo& controllerInfo) {
    switch (shortcut) {
        case kMallProducts:
            screens::pushScreen(opener, "MicroMallLayout1ProductListViewController",
                                {.controllerInfo = controllerInfo});
            break;
        case kCart:
            screens::openCart(opener, controllerInfo);
            break;
        case kOrders:
            // A user who is not logged in gets the login screen instead, and the order list is not
            // opened afterwards from here.
            if (VornSessionCenter::defaultCenter().isLogin()) {
                screens::pushScreen(opener, "MicroMallLayout1OrderListViewController",
                                    {.controllerInfo = controllerInfo});
            } else {
                screens::presentLoginScreen();
            }
            break;
        case kMemberCentre:
            screens::pushScreen(opener, "MemberLayout1ViewController", {.controllerInfo = memberTab()});
            break;
        default:
            break;
    }
}

}  // namespace vorn::product
