/*
 * Builds the window and, for the home style in the description, its root: a tab bar, a home screen
 * that takes the entry stacks, a side drawer, or a single navigation stack. An entry's screen is
 * given its description before its container, so the container must exist by then. Optional steps
 * go only to screens that implement the matching receiver interface, found by a cast.
 * homePageController_ and drawerController_ keep what was built.
 */
#include "Classes/Shell/RootContainers.h"

#include "Classes/Screens/EntryScreens.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Shell/HomeTemplates.h"
#include "Classes/Shell/MenuLeftViewController.h"
#include "Classes/Shell/VornMoreViewController.h"
#include "Classes/Shell/VornTabBarController.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/SideDrawerController.h"
#include "Platform/UI/Window.h"

namespace vorn::shell {
namespace {

using platform::ViewController;
using Screen = std::shared_ptr<ViewController>;

constexpr std::int64_t kMemberCenterModeOfHome = 2;
constexpr int kNormalPushType = 1;
// Pans on the centre's bar, on the centre or from the screen's edge open the drawer; those, a tap on
// the bar or on the centre, or a pan on the drawer close it.
constexpr unsigned kDrawerOpenGestures = platform::DrawerGesture::PanningNavigationBar |
                                         platform::DrawerGesture::PanningCenterView |
                                         platform::DrawerGesture::BezelPanningCenterView;
constexpr unsigned kDrawerCloseGestures = kDrawerOpenGestures | platform::DrawerGesture::TapNavigationBar |
                                          platform::DrawerGesture::TapCenterView |
                                          platform::DrawerGesture::PanningDrawerView;

Screen entryScreenOrPlaceholder(const ControllerInfo& entry) {
    return screens::createEntryScreenOrPlaceholder(entry);
}

// The home item's screen, titled like the home item.
Screen homeScreenOrPlaceholder(const DataInfo& data, const ControllerInfo& homeInfo) {
    return screens::createScreenOrPlaceholder(data.getHomePageStyleTemplate(),
                                              platform::stringForKey(homeInfo, "Title"));
}

// The flag matches the bar of the stack around the screen: the drawer's centre shows it and passes
// true, the single stack hides it and passes false. A screen without HomePageReceiver is left
// alone.
void tellHomePage(ViewController& screen, bool showsNavigationBar) {
    if (auto* home = dynamic_cast<HomePageReceiver*>(&screen)) {
        home->setHomePage(true);
        home->willShowNavigationBar(showsNavigationBar);
    }
}

// No slide, scale or parallax: the drawer only stretches, from its outer edge, when pulled past its width.
void stretchPulledDrawer(platform::SideDrawerController& drawer, platform::DrawerSide /*side*/,
                         double shown) {
    const auto& menu = drawer.leftDrawerViewController();
    // A menu whose view is not loaded has no frame to stretch and is not loaded for it.
    if (!menu || !menu->isViewLoaded()) {
        return;
    }
    const platform::Rect frame = menu->view()->frame();
    // The shown value is the open share of the width. With a width of 280, 0.5 still gives 280,
    // while 1.2 gives 336.
    const double width = drawer.maximumLeftDrawerWidth() * std::max(shown, 1.0);
    menu->view()->setFrame({0, frame.y(), width, frame.height()});
}

// A container that is neither a tab bar nor a HomeContainerScreen takes no stacks; the list is
// then dropped here, as the caller moved it in and keeps none.
void handStacksTo(ViewController& container, std::vector<Screen> stacks) {
    if (auto* tabs = dynamic_cast<platform::TabBarController*>(&container)) {
        tabs->setViewControllers(std::move(stacks));
    } else if (auto* home = dynamic_cast<HomeContainerScreen*>(&container)) {
        home->setViewControllers(stacks);
    }
}

}  // namespace

void RootContainers::initWindow() {
    window_ = std::make_shared<platform::Window>(platform::Screen::main().bounds());
    // The window is stored and made key before the container is built, since the building stops
    // without a window. It is shown last, so a root that was built is in place when it appears.
    platform::Application::shared().setKeyWindow(window_);
    loadingHomePageTemplate();
    window_->makeKeyAndVisible();
}

// Without a description or a window nothing is built and the session centre's mode is left
// unchanged. Otherwise one branch runs for the home style, and every branch sets the window's root
// and homePageController_.
void RootContainers::loadingHomePageTemplate() {
    if (!dataInfo() || !window_) {
        platform::logLine("shell: no description or window, no root container");
        return;
    }
    switch (dataInfo()->getHomePageStyle()) {
        case kTabBarTemplate: {
            auto container = std::make_shared<VornTabBarController>();
            // The stacks are handed to the container before this returns. The entries it answers
            // are the ones the stacks were made from, in the same order, so setTabControllersInfo
            // matches them one to one.
            const ControllerInfoList entries = loadTabBarViewControllers(container, kTabBarTemplate);
            container->setGravity(0);
            container->setTabControllersInfo(entries);
            container->setDisplay();
            window_->setRootViewController(container);
            homePageController_ = container;
            break;
        }
        case kHomeContainerTemplate: {
            // No home screen answers the whole container contract yet: each operation goes only to a
            // screen that answers it.
            auto home = homeScreenOrPlaceholder(
                *dataInfo(), dataInfo()->getControllerInfo(0).value_or(ControllerInfo::object()));
            auto navigation = std::make_shared<VornUINavigationViewController>(home);
            // The home screen is the container here: it sits at the bottom of its own stack and is
            // offered the entries' stacks.
            loadTabBarViewControllers(home, kHomeContainerTemplate);
            if (auto* gravity = dynamic_cast<GravityReceiver*>(home.get())) {
                // Any gravity other than 0 becomes 1; a setting of 3 gives 1.
                gravity->setGravity(dataInfo()->getBarParams().tabBarGravity != 0 ? 1 : 0);
            }
            if (auto* display = dynamic_cast<DisplayReceiver*>(home.get())) {
                display->setDisplay();
            }
            window_->setRootViewController(navigation);
            homePageController_ = navigation;
            // Comes after the window has its root, so the home screen's stack is already in the
            // window when the navigation view is set up.
            if (auto* bar = dynamic_cast<NavigationViewReceiver*>(home.get())) {
                bar->initNavigationView();
            }
            break;
        }
        case kDrawerTemplate: {
            // The drawer exists before any screen is handed its container, and it is that container:
            // the centre stacks come and go, the drawer stays for the whole run.
            const ControllerInfoList entries = dataInfo()->getHomeControllers();
            // The first entry describes both the centre screen and the menu. With no entries an
            // empty object stands in, so the code below still has a description to build from.
            const ControllerInfo first = entries.empty() ? ControllerInfo::object() : entries.front();
            auto screen = entryScreenOrPlaceholder(first);
            auto navigation = std::make_shared<VornUINavigationViewController>(screen);
            navigation->setDelegate(this);
            navigation->setNavigationBarHidden(false);
            auto menu = std::make_shared<MenuLeftViewController>();
            screens::sendControllerInfo(*menu, first);
            auto drawer = std::make_shared<platform::SideDrawerController>(navigation, menu);
            drawer->setOpenDrawerGestureModeMask(kDrawerOpenGestures);
            drawer->setCloseDrawerGestureModeMask(kDrawerCloseGestures);
            drawer->setDrawerVisualStateCallback(platform::DrawerSide::Left, stretchPulledDrawer);
            drawerController_ = drawer;
            // The centre stack, not the drawer, counts as the home page controller.
            homePageController_ = navigation;

            screens::sendControllerInfo(*screen, first);
            tellHomePage(*screen, true);
            loadHomeViewControllers(screen.get(), drawer);
            loadMenuViewControllers(menu.get(), entries, drawer);
            // The menu is built, and hears the pushes and chat messages that change the centre, from the
            // start rather than from the drawer's first opening.
            menu->view();
            screens::announceRootScreen(*navigation);
            window_->setRootViewController(drawer);
            break;
        }
        default: {
            // Any style without a case above ends here: one stack with a hidden bar, which is also
            // the container its home screen is given.
            const ControllerInfo info = dataInfo()->getControllerInfo(0).value_or(ControllerInfo::object());
            auto home = homeScreenOrPlaceholder(*dataInfo(), info);
            auto navigation = std::make_shared<VornUINavigationViewController>(home);
            navigation->setDelegate(this);
            navigation->setNavigationBarHidden(true);
            screens::sendControllerInfo(*home, info);
            tellHomePage(*home, false);
            homePageController_ = navigation;
            loadHomeViewControllers(home.get(), navigation);
            screens::announceRootScreen(*navigation);
            window_->setRootViewController(navigation);
            break;
        }
    }
    VornSessionCenter::defaultCenter().setMemberCenterMode(kMemberCenterModeOfHome);
}

ControllerInfoList RootContainers::loadTabBarViewControllers(const std::shared_ptr<ViewController>& container,
                                                             std::int64_t templateType) {
    const ControllerInfoList entries = dataInfo()->getHomePageControllers();
    const std::string layout = textOrEmpty(dataInfo()->getHomePageLayout());
    const bool ownMenu = hasOwnHomeMenu(layout);
    const bool withMore = moreConditionHolds(layout, homePageMenuCount(layout), dataInfo()->getTabCount());
    std::vector<Screen> stacks;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ControllerInfo& entry = entries[i];
        auto screen = entryScreenOrPlaceholder(entry);
        const std::string module = platform::stringForKey(entry, "sysTabName");
        // Only a layout with its own menu hides the bar, and just for the modules named exactly
        // "Online-Chat" and "More".
        screen->setHidesBottomBarWhenPushed(ownMenu && (module == "Online-Chat" || module == "More"));
        screens::sendControllerInfo(*screen, entry);
        auto navigation = std::make_shared<VornUINavigationViewController>(screen);
        if (templateType == kHomeContainerTemplate) {
            if (auto* home = dynamic_cast<HomePageReceiver*>(screen.get())) {
                home->setViewControllerPushType(kNormalPushType);
            }
            screens::sendContainer(*screen, container);
            if (auto* home = dynamic_cast<HomePageReceiver*>(screen.get())) {
                home->willShowNavigationBar(false);
            }
        } else {
            screens::sendContainer(*screen, container);
            auto* more = dynamic_cast<VornMoreViewController*>(screen.get());
            // Three things must agree: the condition holds, this is the More position, and the
            // screen really is the More screen. An empty list leaves the screen as it was.
            if (withMore && i == static_cast<std::size_t>(kMoreTabIndex) && more != nullptr) {
                const ControllerInfoList moreEntries = dataInfo()->getTabMoreControllers();
                if (!moreEntries.empty()) {
                    more->setMoreController(moreEntries);
                    // Sent a second time because the first send came before the entries were set.
                    screens::sendContainer(*screen, container);
                }
            }
            if (templateType == kTabBarTemplate) {
                // Only the tab bar's stacks report to this object; the home container's get no
                // delegate here.
                navigation->setDelegate(this);
            }
        }
        // Each entry adds exactly one stack, a placeholder included, so stack i belongs to entry
        // i.
        stacks.push_back(std::move(navigation));
    }
    handStacksTo(*container, std::move(stacks));
    return entries;
}

void RootContainers::loadHomeViewControllers(ViewController* screen,
                                             const std::shared_ptr<ViewController>& container) {
    if (screen == nullptr) {
        return;
    }
    const std::string layout = textOrEmpty(dataInfo()->getHomePageLayout());
    if (auto* home = dynamic_cast<HomePageReceiver*>(screen)) {
        // The entries go in before the container, so a screen that reacts to the container finds
        // them already set.
        home->setCustomViewControllers(dataInfo()->getHomeControllersWithMore(homePageMenuCount(layout)));
    }
    screens::sendContainer(*screen, container);
}

void RootContainers::loadMenuViewControllers(ViewController* menu, const ControllerInfoList& entries,
                                             const std::shared_ptr<ViewController>& container) {
    if (menu == nullptr) {
        return;
    }
    if (auto* receiver = dynamic_cast<HomePageReceiver*>(menu)) {
        // The menu receives the list as it was passed in, without the layout's menu count that is
        // used for home screens.
        receiver->setCustomViewControllers(entries);
    }
    screens::sendContainer(*menu, container);
}

}  // namespace vorn::shell
