/*
 * Builds the window from a description, as start-up does, and checks the root container that each
 * template type leads to. Screens are created while the window is built, so a test registers the
 * classes it needs before it calls build. Going back runs through the delegate's
 * popNavigationController(), whose effect depends on the container and on what is on top: it pops
 * a pushed screen, closes an open drawer, or leaves a home alone. Animated changes need the clock
 * advanced by the matching duration before they are checked.
 */
#include <gtest/gtest.h>

#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Shell/HomeTemplates.h"
#include "Classes/Shell/MenuLeftViewController.h"
#include "Classes/Shell/VornMoreListLayouts.h"
#include "Classes/Shell/VornTabBarController.h"
#include "Platform/UI/SideDrawerController.h"
#include "Platform/UI/Touch.h"
#include "tests/Shell/RootContainerTestSupport.h"

namespace vorn::testing {
namespace {

using platform::NavigationController;
using platform::SideDrawerController;
using platform::ViewController;

// A home screen that answers the whole home-container contract, and records what it was sent.
class TestHomeContainer : public VornBaseViewController,
                          public HomeContainerScreen,
                          public GravityReceiver,
                          public DisplayReceiver,
                          public NavigationViewReceiver {
  public:
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& stacks) override {
        // Only the number is kept; the stacks themselves are not held.
        stackCount = stacks.size();
    }
    void setGravity(int value) override { gravity = value; }
    void setDisplay() override { displayed = true; }
    void initNavigationView() override { navigationViewMade = true; }

    std::size_t stackCount = 0;
    // Starts at -1 so that a received 0 can be told from no call at all.
    int gravity = -1;
    bool displayed = false;
    bool navigationViewMade = false;
};

// For controllers that must be stacks, such as a tab bar's entries, the drawer's centre and the
// roots of the home container and single page layouts.
NavigationController& stackOf(ViewController& root) {
    auto* navigation = dynamic_cast<NavigationController*>(&root);
    EXPECT_NE(navigation, nullptr);
    return *navigation;
}

TEST_F(RootContainerTest, EachTemplateTypeBuildsItsRootWithPlaceholdersForMissingScreens) {
    // The only module screen registered: "Link" and the home layouts have none, and so come out as
    // placeholders.
    registerScreen<TestModuleScreen>("Info_TabLayout1ViewController");
    struct Case {
        std::string layout;
        std::string rootKind;
    };
    // By the fixture's profile these layouts have the types 1, 2, 3, 0 and -1. The negative type
    // builds the same root as 0, the single page.
    for (const Case& c :
         {Case{"layout16", "tab bar"}, Case{"layout20", "home container"}, Case{"layout15", "drawer"},
          Case{"layout18", "single page"}, Case{"layout23", "single page"}}) {
        SCOPED_TRACE(c.layout);
        // The window owns the root, so the reference is good only until the next round builds
        // another window.
        ViewController& root = build(c.layout, {"Info-Tab", "Link"});
        if (c.rootKind == "tab bar") {
            // A cast to a reference throws when the root is of another kind, which fails the test
            // instead of going on with a wrong type.
            auto& tabs = dynamic_cast<VornTabBarController&>(root);
            EXPECT_EQ(delegate_->homePageController().get(), &root);
            // The home comes first, then the two modules: Info-Tab is at index 1 and Link at index
            // 2.
            ASSERT_EQ(tabs.viewControllers().size(), 3u);
            auto& info = stackOf(*tabs.viewControllers()[1]);
            EXPECT_NE(dynamic_cast<TestModuleScreen*>(info.topViewController()), nullptr);
            EXPECT_EQ(
                dynamic_cast<TestModuleScreen&>(*info.topViewController()).containerViewController().get(),
                &root);
            auto* link = dynamic_cast<screens::PlaceholderScreen*>(
                stackOf(*tabs.viewControllers()[2]).topViewController());
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->title(), "Link");
            // Module name, layout with a capital, then "ViewController": "Link" with "layout1"
            // gives this name. In the same way "Info-Tab" gives "Info_TabLayout1ViewController",
            // its hyphen turned into an underscore.
            EXPECT_EQ(link->awaitedClassName(), "LinkLayout1ViewController");
            EXPECT_EQ(stackOf(*tabs.viewControllers()[2]).delegate(), &delegate_->rootContainers());
        } else if (c.rootKind == "home container") {
            // The home module registered no container screen: the project still starts.
            auto& navigation = stackOf(root);
            EXPECT_EQ(delegate_->homePageController().get(), &root);
            EXPECT_NE(dynamic_cast<screens::PlaceholderScreen*>(navigation.topViewController()), nullptr);
        } else if (c.rootKind == "drawer") {
            auto& drawer = dynamic_cast<SideDrawerController&>(root);
            EXPECT_EQ(delegate_->drawerController().get(), &drawer);
            EXPECT_EQ(drawer.centerViewController(), delegate_->homePageController());
            auto& centre = stackOf(*drawer.centerViewController());
            // The drawer's centre starts with the first module, not with the home entry, and that
            // screen is marked as the home page.
            auto& first = dynamic_cast<TestModuleScreen&>(*centre.topViewController());
            EXPECT_FALSE(centre.isNavigationBarHidden());
            EXPECT_TRUE(first.isHomePage());
            EXPECT_EQ(drawer.openDrawerGestureModeMask(), 14u);
            EXPECT_EQ(drawer.closeDrawerGestureModeMask(), 126u);
            // The first screen and the menu have their container from the start.
            EXPECT_EQ(first.containerViewController().get(), &drawer);
            auto& menu = dynamic_cast<MenuLeftViewController&>(*drawer.leftDrawerViewController());
            EXPECT_EQ(menu.containerViewController().get(), &drawer);
            // The two modules; the home entry is not counted. The menu's TabId "11" below is the
            // id of the first module.
            EXPECT_EQ(menu.customViewControllers().size(), 2u);
            EXPECT_EQ(platform::stringForKey(menu.controllerInfo(), "TabId"), "11");
        } else {
            auto& navigation = stackOf(root);
            EXPECT_TRUE(navigation.isNavigationBarHidden());
            EXPECT_EQ(delegate_->homePageController().get(), &root);
            EXPECT_NE(dynamic_cast<screens::PlaceholderScreen*>(navigation.topViewController()), nullptr);
        }
        // Stands outside the branches because the value is the same whichever root was built.
        EXPECT_EQ(VornSessionCenter::defaultCenter().getMemberCenterMode(), 2);
    }
}

TEST_F(RootContainerTest, HomeContainerReceivesItsOperationsOnlyWhenItAnswersThem) {
    // Registered before build, which creates the home screen and sends it its operations, so they
    // can be checked without advancing the clock.
    registerScreen<TestHomeContainer>("Home_PageLayout20ViewController");
    ViewController& root = build("layout20", {"Info-Tab", "Link", "Photo-Tab"});
    auto& home = dynamic_cast<TestHomeContainer&>(*stackOf(root).topViewController());
    EXPECT_EQ(home.stackCount, 3u);  // the home entry itself is not a tab of its own container
    EXPECT_EQ(home.gravity, 0);
    EXPECT_TRUE(home.displayed);
    EXPECT_TRUE(home.navigationViewMade);
}

// In these rows layout14, layout15 and layout16 need a "More" entry as soon as the tabs reach the
// menu count (5 of 5), while layout3 needs one only when they exceed it: 5 of 5 does not hold, 6
// of 5 does.
TEST_F(RootContainerTest, MoreConditionDependsOnTheHomeLayoutsOwnMenu) {
    struct Case {
        std::string layout;
        std::int64_t menuCount;
        std::int64_t tabCount;
        bool holds;
    };
    for (const Case& c :
         {Case{"layout14", 5, 5, true}, Case{"layout15", 5, 6, true}, Case{"layout16", 5, 4, false},
          Case{"layout3", 5, 5, false}, Case{"layout3", 5, 6, true}, Case{"layout3", 5, 4, false}}) {
        SCOPED_TRACE(c.layout + " " + std::to_string(c.tabCount));
        EXPECT_EQ(shell::moreConditionHolds(c.layout, c.menuCount, c.tabCount), c.holds);
    }
}

// The home and six modules make seven entries for a menu count of 5. The bar shows the home,
// Info-Tab, Link and Photo-Tab, then "More" in the fifth place, which lists the three that are
// left in their order.
TEST_F(RootContainerTest, TabBarsFifthTabIsTheMorePageListingTheRemainingEntries) {
    ViewController& root =
        build("layout16", {"Info-Tab", "Link", "Photo-Tab", "Online-Chat", "Flexi-Form", "Circle"});
    auto& tabs = dynamic_cast<VornTabBarController&>(root);
    ASSERT_EQ(tabs.viewControllers().size(), 5u);
    auto* more =
        dynamic_cast<VornMoreLayout1ViewController*>(stackOf(*tabs.viewControllers()[4]).topViewController());
    ASSERT_NE(more, nullptr);
    std::vector<std::string> listed;
    for (const auto& entry : more->moreController()) {
        listed.push_back(platform::stringForKey(entry, "sysTabName"));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"Online-Chat", "Flexi-Form", "Circle"}));
    EXPECT_EQ(more->containerViewController().get(), &root);
    EXPECT_TRUE(more->hidesBottomBarWhenPushed());  // the "More" entry under a layout with its own menu
}

// The notification belongs to going back to the filter screen from the screen directly above it.
// It has to go out while that upper screen is still in the stack.
TEST_F(RootContainerTest, TabBarBackPostsExitProductAttributeBeforeLeavingTheFilter) {
    registerScreen<TestModuleScreen>("QuonProductLayout1FiltrateViewController");
    auto& tabs = dynamic_cast<VornTabBarController&>(build("layout16", {"Info-Tab", "Link"}));
    auto& navigation = stackOf(*tabs.viewControllers()[0]);
    // The home is at depth 1, the filter at 2 and the screen pushed next at 3.
    navigation.pushViewController(screens::createScreen("QuonProductLayout1FiltrateViewController"), false);
    navigation.pushViewController(std::make_shared<TestModuleScreen>(), false);
    ASSERT_NE(navigation.topViewController()->navigationItem().leftBarButtonItem(), nullptr);

    // Holds the stack's depth at the moment of each post. A 3 proves that the post came before the
    // pop; a 2 would mean that it came after. It is declared before the observations, so it
    // outlives the observer that writes to it.
    std::vector<std::size_t> depthsAtPost;
    platform::NotificationObservations observations;
    observations.observe(screens::kExitProductAttribute, [&](const platform::Notification&) {
        depthsAtPost.push_back(navigation.viewControllers().size());
    });
    delegate_->popNavigationController();
    advance(platform::Transition::kSeconds);
    EXPECT_EQ(depthsAtPost, std::vector<std::size_t>{3});
    EXPECT_EQ(navigation.viewControllers().size(), 2u);

    delegate_->popNavigationController();  // leaving a screen above anything else posts nothing
    advance(platform::Transition::kSeconds);
    EXPECT_EQ(depthsAtPost.size(), 1u);
    EXPECT_EQ(navigation.viewControllers().size(), 1u);
    // Back at the root of the tab's stack there is nothing to return to, so the screen has no left
    // item.
    EXPECT_EQ(navigation.topViewController()->navigationItem().leftBarButtonItem(), nullptr);
}

TEST_F(RootContainerTest, DrawersFirstScreenTogglesTheMenuAndPushedScreensGoBack) {
    registerScreen<TestModuleScreen>("Info_TabLayout1ViewController");
    auto& drawer = dynamic_cast<SideDrawerController&>(build("layout15", {"Info-Tab", "Link"}));
    auto& centre = stackOf(*drawer.centerViewController());
    // A reference to the first screen's own item. That screen stays at the bottom of the stack
    // throughout, so the item can still be compared with the pushed screen's below.
    const auto& menuButton = centre.topViewController()->navigationItem().leftBarButtonItem();
    ASSERT_NE(menuButton, nullptr);
    ASSERT_NE(menuButton->customView(), nullptr);
    ASSERT_EQ(menuButton->customView()->subviews().size(), 2u);
    // The item's view has two subviews, and the second one is what answers the tap.
    ASSERT_TRUE(platform::tap(*menuButton->customView()->subviews()[1]));
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(drawer.openSide(), platform::DrawerSide::Left);
    // With the drawer open and one screen in the centre, going back closes the drawer.
    delegate_->popNavigationController();
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(drawer.openSide(), platform::DrawerSide::None);

    centre.pushViewController(std::make_shared<TestModuleScreen>(), false);
    const auto& back = centre.topViewController()->navigationItem().leftBarButtonItem();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, menuButton);
    // With a screen pushed and the drawer closed, the same call pops that screen and leaves the
    // drawer closed.
    delegate_->popNavigationController();
    advance(platform::Transition::kSeconds);
    EXPECT_EQ(centre.viewControllers().size(), 1u);
    EXPECT_EQ(drawer.openSide(), platform::DrawerSide::None);
}

TEST_F(RootContainerTest, TheDrawerOpensToAPanFromTheScreensEdgeAndClosesToATapOnTheCentre) {
    registerScreen<TestModuleScreen>("Info_TabLayout1ViewController");
    auto& drawer = dynamic_cast<SideDrawerController&>(build("layout15", {"Info-Tab", "Link"}));
    platform::Window& window = *delegate_->window();
    // The pan starts 5 points from the left edge and moves 200 points to the right.
    ASSERT_TRUE(platform::panAt(window, {5, 300}, {200, 0}));
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(drawer.openSide(), platform::DrawerSide::Left);
    // With the menu open on the left, a point at x 300 falls on the part of the centre that still
    // shows.
    ASSERT_TRUE(platform::tapAt(window, {300, 300}));
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(drawer.openSide(), platform::DrawerSide::None);
}

TEST_F(RootContainerTest, SinglePageScreensPushedFromTheHomeGetTheBackButton) {
    ViewController& root = build("layout18", {"Info-Tab"});
    auto& navigation = stackOf(root);
    navigation.pushViewController(std::make_shared<TestModuleScreen>(), false);
    ASSERT_NE(navigation.topViewController()->navigationItem().leftBarButtonItem(), nullptr);
    delegate_->popNavigationController();
    advance(platform::Transition::kSeconds);
    EXPECT_EQ(navigation.viewControllers().size(), 1u);
    // Only the home is left, so this call starts no transition and the count is read without
    // advancing the clock.
    delegate_->popNavigationController();  // the home stays
    EXPECT_EQ(navigation.viewControllers().size(), 1u);
}

// The single page's home shows no bar whenever it shows, even after a pushed screen showed its own; its
// content lies below the status bar; as the root it has no back button.
TEST_F(RootContainerTest, TheSinglePageHomeShowsNoBarWheneverItShows) {
    registerScreen<TestModuleScreen>("Home_PageLayout18ViewController");
    auto& navigation = stackOf(build("layout18", {"Info-Tab"}));
    ViewController& home = *navigation.topViewController();
    // Converting to a null view gives window coordinates, so this is the distance from the top of
    // the window to the top of the home's view.
    const auto homeTop = [&home] {
        return home.view()->convertRect(home.view()->bounds(), nullptr).y();
    };
    EXPECT_TRUE(navigation.isNavigationBarHidden());
    // With the bar hidden, the 20 points above the content are the status bar's.
    EXPECT_EQ(homeTop(), 20);
    EXPECT_EQ(home.navigationItem().leftBarButtonItem(), nullptr);

    navigation.pushViewController(std::make_shared<TestModuleScreen>(), false);
    EXPECT_FALSE(navigation.isNavigationBarHidden());
    delegate_->popNavigationController();
    advance(platform::Transition::kSeconds);
    // The bar and position checks below are about the home, so they make sense only once it is on
    // top again.
    ASSERT_EQ(navigation.topViewController(), &home);
    EXPECT_TRUE(navigation.isNavigationBarHidden());
    // Measured again because the bar was shown in between: its return to hidden must leave the
    // content neither under the status bar nor lower than before.
    EXPECT_EQ(homeTop(), 20);
    EXPECT_EQ(home.navigationItem().leftBarButtonItem(), nullptr);
}

}  // namespace
}  // namespace vorn::testing
