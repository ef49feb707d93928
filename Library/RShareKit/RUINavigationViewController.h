// The navigation controller the microblog login pages are presented in: it turns as its top screen says.
#pragma once

#include "Platform/UI/NavigationController.h"

namespace vorn::sharekit {

class RUINavigationViewController : public platform::NavigationController {
  public:
    using NavigationController::NavigationController;

    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
};

}  // namespace vorn::sharekit
