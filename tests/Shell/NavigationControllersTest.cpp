/*
 * Runs navigation stacks, their back buttons and the login gate over a bare controller in the key
 * window. The template type of the installed home layout helps decide which screens get a back
 * button, so a test that presents something installs its description first. Presenting, pushing
 * and popping are driven by the test clock, which has to be advanced before the outcome of an
 * animated step is read. A stack that closes itself shows up as a null presented controller on the
 * bare root, while a pop shows up as a shorter list of controllers.
 */
#include <gtest/gtest.h>

#include "Classes/Screens/LoginGate.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "tests/Shell/ShellTestScreens.h"
#include "tests/Shell/ShellTestSupport.h"

namespace vorn::testing {
namespace {

// Keeps an empty controller in the key window, so that whatever a test or the login gate presents
// can be read back from root_, and registers a screen for each of the two class names the stacks
// start from.
class NavigationControllersTest : public ShellTest {
  protected:
    void SetUp() override {
        // The base set-up makes delegate_, which both the registrations and the window below go
        // through, so it has to run first.
        ShellTest::SetUp();
        registerScreen<TestMemberScreen>("MemberLayout1ViewController");
        registerScreen<TestModuleScreen>("Info_TabLayout1ViewController");
        root_ = std::make_shared<platform::ViewController>();
        window_ = showInKeyWindow(root_);
    }

    // Presents a stack rooted at a screen of `rootClass` and lets the transition end.
    std::shared_ptr<VornUIPresentNavigationViewController> present(const std::string& rootClass,
                                                                   const std::string& isPush = {}) {
        auto stack =
            std::make_shared<VornUIPresentNavigationViewController>(screens::createScreen(rootClass));
        // Given before the stack is presented. The value is a root class name, and the empty
        // default means that there is none.
        stack->setIsPush(isPush);
        root_->presentViewController(stack, true);
        advance(1);
        return stack;
    }

    // Answers null when there is no left item, and also when the item's view is missing or is not
    // a button, so a null result can be read as "no back button".
    static platform::Button* backButton(platform::ViewController& screen) {
        const auto& item = screen.navigationItem().leftBarButtonItem();
        return item ? dynamic_cast<platform::Button*>(item->customView().get()) : nullptr;
    }

    // The assertion ends this helper but not the calling test, which goes on with the failure
    // recorded. The screen may be popped by the press and is not touched after it.
    void pressBack(platform::ViewController& screen) {
        platform::Button* button = backButton(screen);
        ASSERT_NE(button, nullptr);
        button->sendActions(platform::ControlEvent::TouchUpInside);
        advance(1);
    }

    std::shared_ptr<platform::ViewController> root_;
    std::shared_ptr<platform::Window> window_;
};

// With two screens in the stack, the first press takes it from 2 to 1 and leaves it presented; the
// second, on the root screen, closes it.
TEST_F(NavigationControllersTest, RootClassGivesEveryScreenABackButtonThatClosesFromTheRoot) {
    install(description("layout18", {}));
    auto stack = present("Info_TabLayout1ViewController", "Info_TabLayout1ViewController");
    // Taken before the push, since afterwards topViewController() answers the pushed screen. The
    // stack goes on owning the root screen, so the reference stays good.
    platform::ViewController& rootScreen = *stack->topViewController();
    stack->pushViewController(std::make_shared<TestModuleScreen>(), true);
    advance(1);
    ASSERT_NE(backButton(rootScreen), nullptr);
    pressBack(*stack->topViewController());
    EXPECT_EQ(stack->viewControllers().size(), 1u);  // a pushed screen pops
    EXPECT_EQ(root_->presentedViewController(), stack);
    pressBack(rootScreen);
    EXPECT_EQ(root_->presentedViewController(), nullptr);  // the root closes the stack
}

TEST_F(NavigationControllersTest, BackButtonsByHomeStyleWithoutARootClass) {
    struct Case {
        const char* layout;
        const char* isPush;
        bool onRoot;
        bool onSecond;
    };
    // A row gives the home layout, the root class, and whether a button is expected on the root
    // screen and on the second one. Only the single page puts a button on the root without a root
    // class.
    const Case cases[] = {
        {"layout16", "", false, true},        // tab bar
        {"layout15", "", false, true},        // side drawer
        {"layout18", "", true, true},         // single page
        {"layout20", "", false, false},       // home container
        {"layout20", " \n\t", false, false},  // blanks are no root class
    };
    // The rounds share one delegate and one root controller, so a round installs its own
    // description and clears its stack away before the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        install(description(c.layout, {}));
        auto stack = present("Info_TabLayout1ViewController", c.isPush);
        platform::ViewController& rootScreen = *stack->topViewController();
        // Pushed without animation, so both screens can be looked at without advancing the clock.
        stack->pushViewController(std::make_shared<TestModuleScreen>(), false);
        EXPECT_EQ(backButton(rootScreen) != nullptr, c.onRoot);
        EXPECT_EQ(backButton(*stack->topViewController()) != nullptr, c.onSecond);
        stack->dismissViewController(false);
        advance(1);
    }
}

// No root class is given here, and the root is the member screen. The first press pops the pushed
// screen (2 to 1), the second closes the stack.
TEST_F(NavigationControllersTest, LoginPromptsBackButtonClosesItsStackOtherScreensPop) {
    install(description("layout18", {}));
    auto stack = present("MemberLayout1ViewController");
    stack->pushViewController(screens::createScreen("Info_TabLayout1ViewController"), true);
    advance(1);
    pressBack(*stack->topViewController());
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    pressBack(*stack->topViewController());
    EXPECT_EQ(root_->presentedViewController(), nullptr);
}

TEST_F(NavigationControllersTest, BackButtonIsTheSkinPictureOrTheBackText) {
    install(description("layout18", {}));
    auto stack = present("Info_TabLayout1ViewController");
    platform::Button* text = backButton(*stack->topViewController());
    ASSERT_NE(text, nullptr);
    // A space, then the word that the fixture's language table holds under BACK_STRING.
    EXPECT_EQ(text->currentTitle(), " 返回");
    EXPECT_EQ(text->frame().size, (platform::Size{49, 29}));  // the bar places it
    EXPECT_TRUE(text->titleLabel().font().isBold());
    // The text button goes with its stack, so its pointer is not used beyond this point.
    stack->dismissViewController(false);
    advance(1);

    // Written only after the text button was checked: the stack presented next finds the picture,
    // and its button takes the picture's size of 32 by 32 and has no title.
    writePicture("css/skin-018/images/back.png", 32, 32);
    auto skinned = present("Info_TabLayout1ViewController");
    platform::Button* picture = backButton(*skinned->topViewController());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->currentTitle(), "");
    EXPECT_NE(picture->currentImage(), nullptr);
    EXPECT_EQ(picture->frame().size, (platform::Size{32, 32}));
}

// These stacks are never shown. An empty one has no top screen to ask and answers no rotation and
// an orientation mask of 0; with a screen in it, the mask is Portrait.
TEST_F(NavigationControllersTest, StacksKeepWhiteTitlesNoSwipeBackAndTheTopScreensOrientation) {
    VornUINavigationViewController empty;
    EXPECT_FALSE(empty.isInteractivePopGestureEnabled());
    EXPECT_EQ(empty.navigationBar().titleColor(), platform::Color::white());
    EXPECT_FALSE(empty.shouldAutorotate());
    EXPECT_EQ(empty.supportedInterfaceOrientations(), 0u);
    VornUINavigationViewController withScreen(std::make_shared<TestModuleScreen>());
    EXPECT_EQ(withScreen.supportedInterfaceOrientations(), platform::InterfaceOrientationMask::Portrait);
}

TEST_F(NavigationControllersTest, LoginGatePresentsTheMemberCentreForMemberOnlyScreens) {
    Dictionary data = description("layout16", {tab("Member", "30")});
    // Entry 0 of "dataList" is the splash and entry 1 the home, so entry 2 is the Member tab. The
    // title is changed before install, which writes the data out and parses it.
    data["dataList"][2]["data"]["tabTitle"] = "会员中心";
    install(data);
    EXPECT_TRUE(screens::passLoginGate("Info_TabLayout1ViewController"));
    EXPECT_EQ(root_->presentedViewController(), nullptr);

    // Without a login the gate answers false and presents the member screen itself. Its title and
    // TabId have to be those of the Member tab in the description, here the changed title and
    // "30".
    for (const char* gated : {"CircleLayout1ViewController", "WJMarketModuleOrderLayout1ViewController"}) {
        SCOPED_TRACE(gated);
        EXPECT_FALSE(screens::passLoginGate(gated));
        auto* stack =
            dynamic_cast<VornUIPresentNavigationViewController*>(root_->presentedViewController().get());
        ASSERT_NE(stack, nullptr);
        auto* member = dynamic_cast<TestMemberScreen*>(stack->topViewController());
        ASSERT_NE(member, nullptr);
        // The test screen starts with 0, so a 1 shows that the gate configured it.
        EXPECT_EQ(member->presentModel, 1);
        EXPECT_EQ(member->title(), "会员中心");
        EXPECT_EQ(platform::stringForKey(member->controllerInfo(), "TabId"), "30");
        // Clears the stack, so that the second class name is tried with nothing presented, as is
        // the check after the login.
        stack->dismissViewController(false);
        advance(1);
    }

    // The same class name that was refused in the loop now passes, and nothing is presented for
    // it.
    VornSessionCenter::defaultCenter().setLogin(std::string("ann"), std::string("m1"), std::string("secret"),
                                                true);
    EXPECT_TRUE(screens::passLoginGate("CircleLayout1ViewController"));
    EXPECT_EQ(root_->presentedViewController(), nullptr);
}

TEST_F(NavigationControllersTest, LoginGateWithoutAMemberScreenPresentsNothing) {
    // Undoes the registration made in SetUp. The gate must still refuse the screen, even though it
    // has nothing to present in its place.
    delegate_->screenRegistry().unregisterClass("MemberLayout1ViewController");
    install(description("layout16", {}));
    EXPECT_FALSE(screens::passLoginGate("CircleLayout1ViewController"));
    EXPECT_EQ(root_->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace vorn::testing
