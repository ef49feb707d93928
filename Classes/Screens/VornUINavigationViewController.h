// The navigation controllers of the module screens. Both keep the bar's title white, switch off the
// swipe back and let the screen on top decide the orientation. The presenting variant wraps every stack
// shown modally and gives each of its screens a back button: by the root class it was given, else by
// the home template in force.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/NavigationController.h"

namespace vorn {

class VornUINavigationViewController : public platform::NavigationController {
  public:
    explicit VornUINavigationViewController(std::shared_ptr<platform::ViewController> root = nullptr);

    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
};

class VornUIPresentNavigationViewController : public VornUINavigationViewController,
                                              public platform::NavigationControllerDelegate {
  public:
    using VornUINavigationViewController::VornUINavigationViewController;

    // The class name of the screen at the root of the stack; blank means none.
    const std::string& isPush() const { return isPush_; }
    void setIsPush(std::string rootClassName) { isPush_ = std::move(rootClassName); }

    void viewDidLoad() override;
    void willShowViewController(platform::NavigationController& navigation,
                                platform::ViewController& controller, bool animated) override;

    // Back actions: close the whole stack from a screen of the root class (the login prompt when no root
    // class is set), else go back one screen.
    void backToController();
    void popNavigationController();

  private:
    bool rootClassSet() const;
    void closeStackOrPop(const std::string& rootClass);

    std::string isPush_;
};

}  // namespace vorn
