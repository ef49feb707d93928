// The window and its root container.
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Shell/ScreenFactory.h"
#include "Classes/Shell/ScreenOperations.h"
#include "Classes/Shell/VornTabBarController.h"
#include "Classes/Shell/VornUINavigationViewController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace vorn {

// Builds the window before its content, because loadRootContainer() hands the finished container
// to window_. The window becomes visible last, when its root is already in place.
void AppDelegate::initWindow() {
    window_ = std::make_shared<platform::Window>(platform::Screen::main().bounds());
    platform::Application::shared().setKeyWindow(window_);
    loadRootContainer();
    window_->makeKeyAndVisible();
}

// The tab-bar template: one navigation stack per tab entry under the custom tab bar.
void AppDelegate::loadRootContainer() {
    auto container = std::make_shared<VornTabBarController>();
    // dataInfo_ has to be set before this runs, because the entries that decide the tabs come from
    // it.
    const ControllerInfoList entries = dataInfo_->getHomePageControllers();
    std::vector<std::shared_ptr<platform::ViewController>> stacks;
    for (const ControllerInfo& entry : entries) {
        auto screen = shell::createScreen(platform::stringForKey(entry, "Controller"));
        // A screen opts in to the entry, and below to the container, by implementing the receiver
        // interface; for others the cast gives null. Both are handed over before the screen is
        // moved into its stack.
        if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(screen.get())) {
            receiver->setControllerInfo(entry);
        }
        if (auto* receiver = dynamic_cast<ContainerReceiver*>(screen.get())) {
            receiver->setContainer(container);
        }
        auto stack = std::make_shared<VornUINavigationViewController>(std::move(screen));
        stack->setDelegate(this);
        stacks.push_back(std::move(stack));
    }
    container->setViewControllers(std::move(stacks));
    container->setGravity(0);
    container->setTabControllersInfo(entries);
    container->setDisplay();
    window_->setRootViewController(container);
    homePageController_ = container;
}

}  // namespace vorn
