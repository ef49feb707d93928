// The navigation chrome of the shell's stacks: the back button on pushed screens, the menu button on
// the drawer's first screen, and the back action of each home template.
#include "Classes/Screens/BackButton.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Shell/HomeTemplates.h"
#include "Classes/Shell/RootContainers.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/SideDrawerController.h"
#include "Platform/UI/TabBarController.h"

namespace vorn::shell {
namespace {

constexpr std::int64_t kSinglePageTemplate = 0;

// Through the shared delegate: a back button can outlive the containers that made it.
void goBack() {
    AppDelegate::shared().popNavigationController();
}

// The drawer's menu button: the menu icon, and over it a wider, empty button that takes the tap.
std::shared_ptr<platform::BarButtonItem> makeDrawerMenuButton() {
    auto holder = std::make_shared<platform::View>(platform::Rect(0, 0, 54, 40));
    auto icon = std::make_shared<platform::Button>(platform::Rect(0, 4, 34, 32));
    icon->setImage(platform::Image::named("nav_menu_icon.png"));
    auto tap = std::make_shared<platform::Button>(platform::Rect(0, 0, 46, 40));
    tap->setShowsTouchWhenHighlighted(true);
    tap->addTarget(tap.get(), platform::ControlEvent::TouchUpInside, [](platform::Control&) { goBack(); });
    holder->addSubview(icon);
    holder->addSubview(tap);
    return std::make_shared<platform::BarButtonItem>(std::move(holder));
}

}  // namespace

void RootContainers::willShowViewController(platform::NavigationController& navigation,
                                            platform::ViewController& controller, bool /*animated*/) {
    const std::int64_t style = dataInfo() ? dataInfo()->getHomePageStyle() : kSinglePageTemplate;
    const bool isFirstScreen = navigation.viewControllers().size() < 2;
    switch (style) {
        case kDrawerTemplate:
            if (isFirstScreen) {
                controller.navigationItem().setLeftBarButtonItem(makeDrawerMenuButton());
            } else {
                screens::installBackButton(controller, goBack);
            }
            controller.navigationItem().setBackBarButtonItem(nullptr);
            break;
        case kTabBarTemplate:
            if (!isFirstScreen) {
                screens::installBackButton(controller, goBack);
            }
            break;
        case kSinglePageTemplate:
            // The home page at the root has nowhere to go back to.
            if (!isFirstScreen) {
                screens::installBackButton(controller, goBack);
            }
            break;
        default:
            break;
    }
}

void RootContainers::popNavigationController() {
    const std::int64_t style = dataInfo() ? dataInfo()->getHomePageStyle() : kSinglePageTemplate;
    if (style == kDrawerTemplate || style == kSinglePageTemplate) {
        auto* navigation = dynamic_cast<platform::NavigationController*>(homePageController_.get());
        if (navigation == nullptr) {
            return;
        }
        if (style == kDrawerTemplate && navigation->viewControllers().size() == 1) {
            if (auto* drawer =
                    platform::SideDrawerController::drawerOf(*navigation->viewControllers().front())) {
                drawer->toggleLeftDrawer(true);
            }
        }
        navigation->popViewController(true);
    } else if (style == kTabBarTemplate) {
        auto* tabs = dynamic_cast<platform::TabBarController*>(homePageController_.get());
        auto* navigation =
            dynamic_cast<platform::NavigationController*>(tabs ? tabs->selectedViewController() : nullptr);
        if (navigation == nullptr) {
            return;
        }
        const auto& stack = navigation->viewControllers();
        if (stack.size() >= 2 && screens::isScreenOfClass(stack[stack.size() - 2].get(),
                                                          "QuonProductLayout1FiltrateViewController")) {
            platform::NotificationCenter::defaultCenter().post(screens::kExitProductAttribute);
        }
        navigation->popViewController(true);
    }
}

}  // namespace vorn::shell
