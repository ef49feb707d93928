/*
 * Puts an assembled tab-bar container through taps, chat messages, hiding and showing of its bar,
 * a gravity change and device turns, and checks frames, selection and posted notifications. The
 * containers come from showTabs; the home page takes tab 0, so the first listed module is tab 1. A
 * tap and a chat message can both bring a tab forward, and both then post a click number that
 * starts with 1000 at tab 1. Animated changes are read only after advance() has given them time to
 * end.
 */
#include <gtest/gtest.h>

#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Touch.h"
#include "tests/Shell/ShellTestScreens.h"
#include "tests/Shell/TabBarTestSupport.h"

namespace vorn::testing {
namespace {

// Keeps the bar's own label order, so one comparison of vectors checks the number, the texts and
// the order of the tabs.
std::vector<std::string> titles(const VornTabBar& bar) {
    std::vector<std::string> texts;
    for (const auto& label : bar.tabTitleLabels()) {
        texts.push_back(label->text());
    }
    return texts;
}

TEST_F(TabBarTest, FiveTabsWithMoreFromSixEntriesAndFewerTabsFromFewer) {
    // The home page and five modules make six entries. Four of them keep a tab and the fifth place
    // goes to "更多" (More), so "Online-Chat" and "Flexi-Form" get no tab of their own.
    auto many = showTabs(
        description("layout16", tabs({"Info-Tab", "Photo-Tab", "Link", "Online-Chat", "Flexi-Form"})));
    EXPECT_EQ(titles(*many->customTabBar()),
              (std::vector<std::string>{"首页", "Info-Tab", "Photo-Tab", "Link", "更多"}));
    // Five tabs share a width of 320, 64 each, so the last one starts at 4 * 64 = 256.
    EXPECT_EQ(many->customTabBar()->tapButtons()[4]->frame(), platform::Rect(256, 0, 64, 49));
    // The icon is centred across its tab: tab 2 starts at 128, and (64 - 28) / 2 = 18 more gives
    // 146.
    EXPECT_EQ(many->customTabBar()->tabButtons()[2]->frame(), platform::Rect(146, 5, 28, 28));

    auto few = showTabs(description("layout16", tabs({"Info-Tab", "Link"})));
    EXPECT_EQ(titles(*few->customTabBar()), (std::vector<std::string>{"首页", "Info-Tab", "Link"}));
    // About 106.67, which a double cannot hold exactly; the positions are therefore compared with
    // a small tolerance.
    const double width = 320.0 / 3;
    const platform::Rect item = few->customTabBar()->tapButtons()[1]->frame();
    EXPECT_NEAR(item.x(), width, 1e-9);
    EXPECT_NEAR(item.width(), width, 1e-9);
    // The selected background keeps its 64 x 49, centred on the item; tab 0 starts marked.
    const platform::Rect selected = few->customTabBar()->tabSelectedButtons()[1]->frame();
    // The middle of tab 1 is at 1.5 * 106.67 = 160; half of 64 less puts the left edge at 128.
    EXPECT_NEAR(selected.x(), width * 1.5 - 32, 1e-9);
    EXPECT_EQ(selected.size, (platform::Size{64, 49}));
    EXPECT_FALSE(few->customTabBar()->tabSelectedButtons()[0]->isHidden());
    EXPECT_FALSE(few->customTabBar()->tabButtons()[0]->isEnabled());
}

TEST_F(TabBarTest, TapPostsClickTabBeforeTheTabChanges) {
    auto container = showTabs(description("layout16", tabs({"Info-Tab", "Link", "Photo-Tab"})));
    recordClickTab(*container);
    ASSERT_TRUE(platform::tap(*container->customTabBar()->tapButtons()[2]));
    EXPECT_EQ(clickTabs_, std::vector<int>{1001});
    // The old index is still selected when the notification arrives, so a listener can see which
    // tab is being left.
    EXPECT_EQ(shownAtClick_, std::vector<std::size_t>{0});
    EXPECT_EQ(container->selectedIndex(), 2u);
    EXPECT_FALSE(container->customTabBar()->tabSelectedButtons()[2]->isHidden());
    EXPECT_TRUE(container->customTabBar()->tabSelectedButtons()[0]->isHidden());
    EXPECT_FALSE(container->customTabBar()->tabButtons()[2]->isEnabled());

    // The icon button of the shown tab is disabled, but the tap button over the tab still answers
    // and posts the same number again.
    platform::tap(*container->customTabBar()->tapButtons()[2]);  // the shown tab again
    EXPECT_EQ(clickTabs_, (std::vector<int>{1001, 1001}));
}

TEST_F(TabBarTest, MemberOnlyTabPresentsTheLoginScreenUntilAMemberLogsIn) {
    auto container = showTabs(description("layout16", tabs({"Info-Tab", "Circle", "Member"})));
    recordClickTab(*container);
    // Tab 2 is "Circle". Without a login the tap must neither post a click nor change the
    // selection, and the login screen is presented instead.
    platform::tap(*container->customTabBar()->tapButtons()[2]);
    advance(1);
    auto* stack =
        dynamic_cast<VornUIPresentNavigationViewController*>(container->presentedViewController().get());
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(screens::isScreenOfClass(stack->topViewController(), "MemberLayout1ViewController"));
    EXPECT_TRUE(clickTabs_.empty());
    EXPECT_EQ(container->selectedIndex(), 0u);
    // The login stack has to be gone before the second tap, or the container would still be
    // presenting it.
    stack->dismissViewController(false);
    advance(1);

    VornSessionCenter::defaultCenter().setLogin(std::string("ann"), std::string("m1"), std::string("pw"),
                                                true);
    // The same tap as before, now with a stored login, goes through as an ordinary change of tab.
    platform::tap(*container->customTabBar()->tapButtons()[2]);
    EXPECT_EQ(clickTabs_, std::vector<int>{1001});
    EXPECT_EQ(container->selectedIndex(), 2u);
}

TEST_F(TabBarTest, ChatMessageBringsItsTabForwardOrGoesOnToMore) {
    // The ids run from 10 to 15 in list order. The first chat entry, "10", is tab 1; the second,
    // "15", comes after the four entries that keep a tab and so lies behind "More".
    auto container = showTabs(description(
        "layout16", tabs({"Online-Chat", "Info-Tab", "Link", "Photo-Tab", "Flexi-Form", "Online-Chat"})));
    recordClickTab(*container);
    std::vector<Dictionary> forwarded;
    observations_.observe(screens::kOnlineChatWillBecomeActive,
                          [&](const platform::Notification& notification) {
                              const auto* object = notification.objectAs<Dictionary>();
                              // A post without a dictionary is noted as an empty one, so the size
                              // of the list still counts it.
                              forwarded.push_back(object ? *object : Dictionary());
                          });
    std::vector<std::string> broughtForward;
    observations_.observe(
        screens::kBroughtForwardNotification, [&](const platform::Notification& notification) {
            const auto* forward = notification.objectAs<screens::BroughtForward>();
            // Tab title and entry title are joined into one text; the expected title with a bare
            // "|" behind it means that the entry title was empty.
            broughtForward.push_back(forward ? forward->tabTitle + "|" + forward->entryTitle : "?");
        });
    auto& center = platform::NotificationCenter::defaultCenter();

    // The chat store announces first without the message; then the shell posts it with the message. The
    // tab is told as it comes forward, and only then.
    center.post(screens::kReceiveOneToOneChatMessage);
    center.post(screens::kReceiveOneToOneChatMessage, Dictionary{{"tabID", "10"}});
    EXPECT_EQ(container->selectedIndex(), 1u);
    // A single click after two posts shows that the one without a message selected nothing.
    EXPECT_EQ(clickTabs_, std::vector<int>{1000});
    const std::string chatTab = platform::stringForKey(container->tabControllersInfo()[1], "Title");
    ASSERT_FALSE(chatTab.empty());
    EXPECT_EQ(broughtForward, std::vector<std::string>{chatTab + "|"});
    // The chat tab is already in front now: the click is posted once more, but the tab is not
    // announced as brought forward a second time.
    center.post(screens::kReceiveOneToOneChatMessage, Dictionary{{"tabID", "10"}});
    EXPECT_EQ(clickTabs_, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(broughtForward.size(), 1u);
    EXPECT_TRUE(forwarded.empty());

    center.post(screens::kReceiveOneToOneChatMessage);
    center.post(screens::kReceiveOneToOneChatMessage, Dictionary{{"tabID", "15"}});  // behind "More"
    // A message for an entry without a tab of its own is passed on with its dictionary. No click
    // is posted for it, so clickTabs_ stays at two.
    ASSERT_EQ(forwarded.size(), 1u);
    EXPECT_EQ(platform::stringForKey(forwarded[0], "tabID"), "15");
    EXPECT_EQ(clickTabs_.size(), 2u);
}

// Each of the three ways a screen hides the bar slides it by the template's height and lets the screen take
// the band it left; showing puts both back. The container itself stays where it is.
TEST_F(TabBarTest, HidingMovesTheBarByTheTemplatesHeightAndShowingPutsItBack) {
    using Show = void (VornBaseViewController::*)(bool);
    const struct {
        const char* what;
        Show show;
    } ways[] = {{"showCustomTabBar", &VornBaseViewController::showCustomTabBar},
                {"showTabBar", &VornBaseViewController::showTabBar},
                {"showTabBarWithAnimation", &VornBaseViewController::showTabBarWithAnimation}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // layout14's template says 50 while the bar itself is 49 high.
        auto container = showTabs(description("layout14", tabs({"Info-Tab"})));
        const platform::Rect rest = container->originTabFrame();
        const platform::Rect whole = container->view()->frame();
        // The bar's own height sets the rest position: 480 - 49 = 431.
        EXPECT_EQ(rest, platform::Rect(0, 431, 320, 49));
        auto screen = std::dynamic_pointer_cast<VornBaseViewController>(
            std::static_pointer_cast<platform::NavigationController>(container->viewControllers()[0])
                ->viewControllers()[0]);
        // The show and hide requests travel through the screen's container, so it must be set
        // before the first of them.
        screen->setContainer(container);
        ((*screen).*way.show)(false);
        ((*screen).*way.show)(false);
        // Two hide requests have been made by now, yet the bar must end 50 lower and not 100: a
        // repeated hide does not add up. From 431 it goes to 481, just past the lower edge at 480.
        advance(VornTabBarController::kHideSeconds);
        EXPECT_EQ(container->customTabBar()->frame(), rest.offsetBy(0, 50));
        // The screen takes the band the bar left, so nothing empty lies under a chat's text bar.
        EXPECT_EQ(container->viewControllers()[0]->view()->frame(), platform::Rect(0, 0, 320, 480));
        EXPECT_EQ(container->view()->frame(), whole);
        ((*screen).*way.show)(true);
        advance(VornTabBarController::kHideSeconds);
        EXPECT_EQ(container->customTabBar()->frame(), rest);
        // Back to a height of 431, which is where the bar itself begins, although this template's
        // height is 50.
        EXPECT_EQ(container->viewControllers()[0]->view()->frame(), platform::Rect(0, 0, 320, 431));
        EXPECT_EQ(container->view()->frame(), whole);
    }
}

// The chat module's root and the "Link" screens are pushed with the bottom bar hidden: the custom bar slides
// away while such a screen lies in a stack of two or more, and comes back when the stack is at its root.
TEST_F(TabBarTest, ScreensThatHideTheBottomBarSlideItAwayUntilTheirStackIsBackAtItsRoot) {
    struct Case {
        const char* what;
        bool rootHides;
        bool pushedHides;
        bool hidden;
    };
    // The last row shows that the flag counts for a screen below the top one too: the root hides
    // the bar although the screen above it does not ask for that.
    for (const Case& c :
         {Case{"plain screens", false, false, false}, Case{"a hiding screen pushed", false, true, true},
          Case{"a hiding root with a screen above", true, false, true}}) {
        SCOPED_TRACE(c.what);
        auto container = showTabs(description("layout16", tabs({"Info-Tab"})));
        const platform::Rect rest = container->originTabFrame();
        // A cast to a reference throws if the controller is not a navigation stack, so no null
        // check is needed afterwards.
        auto& stack = dynamic_cast<platform::NavigationController&>(*container->viewControllers()[0]);
        stack.viewControllers()[0]->setHidesBottomBarWhenPushed(c.rootHides);
        auto pushed = std::make_shared<TestModuleScreen>();
        pushed->setHidesBottomBarWhenPushed(c.pushedHides);
        stack.pushViewController(pushed, true);
        advance(1);
        // The shift is 49 here and 50 with layout14, as it follows the height in the installed
        // template.
        EXPECT_EQ(container->customTabBar()->frame(), c.hidden ? rest.offsetBy(0, 49) : rest);
        // Leaves only the root in the stack, so the bar must return even in the row where the
        // root's own flag is still set.
        stack.popViewController(true);
        advance(1);
        EXPECT_EQ(container->customTabBar()->frame(), rest);
    }
}

TEST_F(TabBarTest, GravityOnePutsTheBarAtTheTopOverFullHeightScreens) {
    auto container = showTabs(description("layout16", tabs({"Info-Tab"})));
    // showTabs sets gravity 0, where the bar takes room away from the screens: they end at 431.
    EXPECT_EQ(container->viewControllers()[0]->view()->frame(), platform::Rect(0, 0, 320, 431));
    container->setGravity(1);
    // The bar now covers the band from 64 to 113 and lies over the screens, which is why they get
    // the full 480 below.
    EXPECT_EQ(container->customTabBar()->frame(), platform::Rect(0, 64, 320, 49));
    EXPECT_EQ(container->viewControllers()[0]->view()->frame(), platform::Rect(0, 0, 320, 480));
    // The rest position has to move along with the bar, because showing a hidden bar puts it back
    // there.
    EXPECT_EQ(container->originTabFrame(), platform::Rect(0, 64, 320, 49));
}

// The container stays in portrait: held any other way the device turns nothing, and held upright again
// the interface is (still) portrait.
TEST_F(TabBarTest, TheInterfaceTurnsOnlyWithTheDeviceHeldInPortrait) {
    auto container = showTabs(description("layout16", tabs({"Info-Tab"})));
    platform::Device& device = platform::Device::currentDevice();
    const std::pair<platform::DeviceOrientation, bool> turns[] = {
        {platform::DeviceOrientation::LandscapeLeft, false},
        {platform::DeviceOrientation::Portrait, true},
        {platform::DeviceOrientation::LandscapeRight, false},
        {platform::DeviceOrientation::PortraitUpsideDown, false},
        {platform::DeviceOrientation::FaceUp, false},
    };
    for (const auto& [held, follows] : turns) {
        // rotate() tells whether the interface followed. shouldAutorotate() is asked afterwards,
        // while the device is still held that way, since its answer depends on the current
        // position.
        EXPECT_EQ(device.rotate(held), follows) << static_cast<int>(held);
        EXPECT_EQ(container->shouldAutorotate(), follows) << static_cast<int>(held);
        // Holds for refused and accepted turns alike, because the only turn that is accepted leads
        // to portrait.
        EXPECT_EQ(device.interfaceOrientation(), platform::InterfaceOrientation::Portrait);
    }
    // The device object is shared by the whole process, so the last position, FaceUp, must not
    // carry over into later tests.
    device.reset();
}

}  // namespace
}  // namespace vorn::testing
