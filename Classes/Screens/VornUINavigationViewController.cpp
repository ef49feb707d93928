/*
 * Skins a navigation stack and lets its top screen decide about rotation. The presented variant is
 * also its own delegate: for a screen about to show, it decides whether to install a back button
 * and which action that button runs. Both actions meet in closeStackOrPop, which closes the whole
 * stack when the visible screen is of the given root class and otherwise goes back one screen.
 */
#include "Classes/Screens/VornUINavigationViewController.h"

#include "Classes/Screens/BackButton.h"
#include "Classes/Screens/NavigationBarSkin.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr const char* kLoginScreenClass = "MemberLayout1ViewController";

}  // namespace

VornUINavigationViewController::VornUINavigationViewController(std::shared_ptr<platform::ViewController> root)
    : NavigationController(std::move(root)) {
    setInteractivePopGestureEnabled(false);
    navigationBar().setTitleColor(platform::Color::white());
    screens::drawNavigationBar(navigationBar());
}

bool VornUINavigationViewController::shouldAutorotate() const {
    const platform::ViewController* top = topViewController();
    // An empty stack does not rotate.
    return top != nullptr && top->shouldAutorotate();
}

unsigned VornUINavigationViewController::supportedInterfaceOrientations() const {
    const platform::ViewController* top = topViewController();
    // With no top screen the mask is 0, which names no orientation.
    return top != nullptr ? top->supportedInterfaceOrientations() : 0;
}

platform::InterfaceOrientation VornUINavigationViewController::preferredInterfaceOrientationForPresentation()
    const {
    const platform::ViewController* top = topViewController();
    return top != nullptr ? top->preferredInterfaceOrientationForPresentation()
                          : platform::InterfaceOrientation{};
}

void VornUIPresentNavigationViewController::viewDidLoad() {
    VornUINavigationViewController::viewDidLoad();
    // Makes willShowViewController run for screens shown later; the root is passed to it by hand
    // just below.
    setDelegate(this);
    // The root is about to be shown for the first time: it passes through the back-button rule too.
    if (platform::ViewController* root = topViewController()) {
        willShowViewController(*this, *root, false);
    }
}

bool VornUIPresentNavigationViewController::rootClassSet() const {
    // A name made only of blanks counts as not set.
    return !platform::trim(isPush_).empty();
}

void VornUIPresentNavigationViewController::willShowViewController(platform::NavigationController& navigation,
                                                                   platform::ViewController& controller,
                                                                   bool /*animated*/) {
    // The button's handler holds the stack weakly: the stack holds the screen that gets the
    // button, so a strong pointer could keep them all alive in a circle. A press after the stack
    // is gone does nothing.
    std::weak_ptr<platform::ViewController> weakSelf = weak_from_this();
    auto whenAlive = [weakSelf](void (VornUIPresentNavigationViewController::*action)()) {
        return [weakSelf, action] {
            if (auto self =
                    std::static_pointer_cast<VornUIPresentNavigationViewController>(weakSelf.lock())) {
                (self.get()->*action)();
            }
        };
    };
    // A set root class decides alone: the screen gets a button whatever the home page style.
    if (rootClassSet()) {
        screens::installBackButton(controller,
                                   whenAlive(&VornUIPresentNavigationViewController::backToController));
        return;
    }
    const auto& data = screens::ScreenContext::shared().dataInfo();
    // Missing data counts as style 0, which gives every screen a button.
    const std::int64_t style = data ? data->getHomePageStyle() : 0;
    // Styles 1 and 3 give a button only when the stack holds two or more screens, so a lone root
    // gets none. Other styles, such as 2, install none here.
    const bool withButton =
        style == 0 || ((style == 1 || style == 3) && navigation.viewControllers().size() >= 2);
    if (withButton) {
        screens::installBackButton(
            controller, whenAlive(&VornUIPresentNavigationViewController::popNavigationController));
    }
}

void VornUIPresentNavigationViewController::closeStackOrPop(const std::string& rootClass) {
    // The test looks at the screen visible at the moment of the press, not the one the button was
    // installed on.
    if (screens::isScreenOfClass(visibleViewController(), rootClass)) {
        dismissViewController(true);
    } else {
        popViewController(true);
    }
}

void VornUIPresentNavigationViewController::backToController() {
    // Trimmed as in rootClassSet, so blanks around the name do not spoil the class comparison.
    closeStackOrPop(platform::trim(isPush_));
}

void VornUIPresentNavigationViewController::popNavigationController() {
    // Without a set root class, the login screen is the one whose back button closes the stack.
    closeStackOrPop(kLoginScreenClass);
}

}  // namespace vorn
