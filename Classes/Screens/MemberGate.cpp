/*
 * Tries three outcomes in order: a logged-in session passes, else the login screen is presented,
 * else a placeholder takes its place.
 */
#include "Classes/Screens/MemberGate.h"

#include "Classes/Screens/LoginGate.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"

namespace vorn::screens {

bool requireMember() {
    if (VornSessionCenter::defaultCenter().isLogin()) {
        return true;
    }
    if (presentLoginScreen()) {
        return false;
    }
    // A false answer from presentLoginScreen can also mean that there is no window or root screen,
    // so the presenter is tested again; without one nothing is shown, and the action is refused
    // all the same.
    const auto& window = platform::Application::shared().keyWindow();
    if (platform::ViewController* presenter = window ? window->rootViewController().get() : nullptr) {
        presenter->presentViewController(
            std::make_shared<VornUIPresentNavigationViewController>(
                std::make_shared<PlaceholderScreen>("MemberLayout1ViewController", "会员")),
            true);
    }
    return false;
}

}  // namespace vorn::screens
