// The window and its root container, built for the project's home template: the tab-bar container, the
// home screen acting as container, the side drawer with its left menu, or the home screen alone. It is
// the delegate of the stacks it builds, giving each screen coming into view its back or menu button,
// and it knows the back action of each template.
#pragma once

#include <cstdint>
#include <memory>

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::platform {
class SideDrawerController;
class ViewController;
class Window;
}  // namespace vorn::platform

namespace vorn::shell {

class RootContainers final : public platform::NavigationControllerDelegate {
  public:
    explicit RootContainers(const screens::ScreenContext& context) : context_(context) {}
    RootContainers(const RootContainers&) = delete;
    RootContainers& operator=(const RootContainers&) = delete;

    const std::shared_ptr<platform::Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<platform::Window> window) { window_ = std::move(window); }
    // The root container or, with the side drawer, the centre navigation controller; the left menu
    // replaces it when it switches modules.
    const std::shared_ptr<platform::ViewController>& homePageController() const {
        return homePageController_;
    }
    void setHomePageController(std::shared_ptr<platform::ViewController> controller) {
        homePageController_ = std::move(controller);
    }
    const std::shared_ptr<platform::SideDrawerController>& drawerController() const {
        return drawerController_;
    }
    void setDrawerController(std::shared_ptr<platform::SideDrawerController> drawer) {
        drawerController_ = std::move(drawer);
    }

    // A window the size of the screen, made key, with the template's root container.
    void initWindow();
    // Builds the window's root for the home template ("templateType"): 1 the tab-bar container, 2 the
    // home screen acting as container, 3 the side drawer with the left menu, any other value the home
    // screen alone with its bar hidden. An entry whose screen no module registered shows a placeholder.
    void loadingHomePageTemplate();
    // One stack per tab entry handed to `container` (the tab-bar container, or the home screen under
    // template 2); answers the entries.
    ControllerInfoList loadTabBarViewControllers(const std::shared_ptr<platform::ViewController>& container,
                                                 std::int64_t templateType);
    // Give a home screen its menu entries, and the left menu its entries, with their container.
    void loadHomeViewControllers(platform::ViewController* screen,
                                 const std::shared_ptr<platform::ViewController>& container);
    void loadMenuViewControllers(platform::ViewController* menu, const ControllerInfoList& entries,
                                 const std::shared_ptr<platform::ViewController>& container);

    // The back button, or the drawer's menu button on its first screen, for each screen coming into view.
    void willShowViewController(platform::NavigationController& navigation,
                                platform::ViewController& controller, bool animated) override;
    // The back action of the template in force.
    void popNavigationController();

  private:
    DataInfo* dataInfo() const { return context_.dataInfo().get(); }

    const screens::ScreenContext& context_;
    std::shared_ptr<platform::Window> window_;
    std::shared_ptr<platform::ViewController> homePageController_;
    std::shared_ptr<platform::SideDrawerController> drawerController_;
};

}  // namespace vorn::shell
