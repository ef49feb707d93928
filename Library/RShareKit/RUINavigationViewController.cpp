/*
 * Passes the three rotation questions to the top screen, so the answers change as screens are
 * pushed and popped. With no screen on the stack the base class answers.
 */
#include "Library/RShareKit/RUINavigationViewController.h"

namespace vorn::sharekit {

bool RUINavigationViewController::shouldAutorotate() const {
    const platform::ViewController* top = topViewController();
    return top != nullptr ? top->shouldAutorotate() : NavigationController::shouldAutorotate();
}

unsigned RUINavigationViewController::supportedInterfaceOrientations() const {
    const platform::ViewController* top = topViewController();
    // An `RSharer` on top limits this to portrait unless its subclass says otherwise, even though
    // its `shouldAutorotate` returns true.
    return top != nullptr ? top->supportedInterfaceOrientations()
                          : NavigationController::supportedInterfaceOrientations();
}

platform::InterfaceOrientation RUINavigationViewController::preferredInterfaceOrientationForPresentation()
    const {
    const platform::ViewController* top = topViewController();
    return top != nullptr ? top->preferredInterfaceOrientationForPresentation()
                          : NavigationController::preferredInterfaceOrientationForPresentation();
}

}  // namespace vorn::sharekit
