/*
 * Tells how adding to the cart went and leads to the cart. The caller supplies the step to the
 * cart as a function, which may be openCart, so the alert itself knows nothing of navigation.
 * openCart prefers a cart already on the stack to a second one.
 */
#include "Classes/Screens/CartOutcome.h"

#include <memory>
#include <string>
#include <vector>

#include "Classes/Screens/EntryScreens.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::screens {
namespace {

constexpr const char* kCartScreen = "MicroMallLayout1CartViewController";
// Button 0 is the closing one, so the first of the other titles has index 1.
constexpr int kGoToCartButton = 1;

}  // namespace

void showCartOutcome(CartAddition outcome, std::function<void()> goToCart) {
    if (outcome == CartAddition::NotStored) {
        showMessageAlert(kNotAddedToCart);  // nothing in the cart to go to
        return;
    }
    auto alert = std::make_shared<platform::AlertView>(
        "", outcome == CartAddition::Stored ? kAddedToCart : kAlreadyInCart, nullptr, "继续逛逛",
        std::vector<std::string>{"去购物车"});
    alert->setHandler([goToCart = std::move(goToCart)](platform::AlertView&, int index) {
        // An empty goToCart is allowed; the button then merely closes the alert.
        if (index == kGoToCartButton && goToCart) {
            goToCart();
        }
    });
    alert->show();
}

void openCart(platform::ViewController& opener, const ControllerInfo& controllerInfo) {
    platform::NavigationController* navigation = opener.navigationController();
    // An opener outside a navigation stack has nowhere to push or pop, so the call does nothing.
    if (navigation == nullptr) {
        return;
    }
    for (const auto& screen : navigation->viewControllers()) {
        if (isScreenOfClass(screen.get(), kCartScreen)) {
            const std::shared_ptr<platform::ViewController> cart = screen;  // outlives the pop
            // Handed over before the pop, so the cart already has the new controller-info when it
            // comes into view.
            sendControllerInfo(*cart, controllerInfo);
            navigation->popToViewController(*cart, true);
            return;
        }
    }
    pushScreen(opener, kCartScreen, {.controllerInfo = controllerInfo});
}

}  // namespace vorn::screens
