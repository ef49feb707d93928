/*
 * Drives screens through pushes, pops, presentations, dismissals and tab switches and compares the
 * exact order of their appearance calls with the expected one. Recording screens and a navigation
 * delegate write into one shared journal, so calls from different objects can be checked as a
 * single sequence. Taking the journal also empties it, so each comparison covers just the steps
 * since the last one. An animated change is checked twice: right after the call, and again once
 * the clock has been advanced past the transition.
 */
#include "Platform/Foundation/ScreenRegistry.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewDump.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

using testing::RecordingScreen;
using Journal = std::vector<std::string>;

class ScreenLifecycleTest : public testing::UiTest {
  protected:
    // What happened since the last call.
    Journal takeJournal() { return std::exchange(journal_, {}); }

    // The screen writes to the fixture's journal for as long as it lives, up to the "gone" entry
    // when it is destroyed. The name doubles as its title, which the title checks and the tab
    // delegate below rely on.
    std::shared_ptr<RecordingScreen> screen(const std::string& name) {
        return std::make_shared<RecordingScreen>(name, journal_);
    }

    // Screens and delegates keep writing to this very object, so takeJournal swaps its contents
    // out and leaves the vector itself in place.
    Journal journal_;
};

// Puts the navigation delegate's calls in the same journal as the screens' own, which shows where
// they fall around the appearance calls: willShow comes before the new screen even loads, didShow
// after it has appeared.
class ShowJournal final : public NavigationControllerDelegate {
  public:
    explicit ShowJournal(Journal& journal) : journal_(journal) {}
    void willShowViewController(NavigationController&, ViewController& shown, bool) override {
        journal_.push_back("nav:willShow " + shown.title());
    }
    void didShowViewController(NavigationController&, ViewController& shown, bool) override {
        journal_.push_back("nav:didShow " + shown.title());
    }

  private:
    Journal& journal_;
};

TEST_F(ScreenLifecycleTest, PushPopPresentAndDismissInThePlatformsOrder) {
    auto navigation = std::make_shared<NavigationController>(screen("A"));
    ShowJournal shows(journal_);
    navigation->setDelegate(&shows);
    const auto window = showInKeyWindow(navigation);
    EXPECT_EQ(takeJournal(), (Journal{"A:load", "A:willAppear", "A:didAppear"}));

    // Without animation the whole sequence is over when the call returns, so no clock advance is
    // needed before the check.
    navigation->pushViewController(screen("B"), false);
    EXPECT_EQ(takeJournal(), (Journal{"nav:willShow B", "B:load", "A:willDisappear", "B:willAppear",
                                      "A:didDisappear", "B:didAppear", "nav:didShow B"}));
    EXPECT_EQ(navigation->topViewController()->title(), "B");

    // An animated pop ends when the clock has passed the transition; the popped screen then goes.
    navigation->popViewController(true);
    EXPECT_EQ(takeJournal(), (Journal{"nav:willShow A", "B:willDisappear", "A:willAppear"}));
    advance(Transition::kSeconds);
    EXPECT_EQ(takeJournal(), (Journal{"B:didDisappear", "A:didAppear", "nav:didShow A", "B:gone"}));

    ViewController& top = *navigation->topViewController();
    // The request is made on A, but A sits inside the navigation controller, so the controller
    // becomes the presenter. That is why A has no presenting controller below and C names the
    // navigation controller as its own.
    top.presentViewController(screen("C"), true);
    EXPECT_EQ(takeJournal(), (Journal{"C:load", "A:willDisappear", "C:willAppear"}));
    advance(Transition::kSeconds);
    EXPECT_EQ(takeJournal(), (Journal{"A:didDisappear", "C:didAppear"}));
    EXPECT_EQ(navigation->presentedViewController()->title(), "C");
    EXPECT_EQ(top.presentingViewController(), nullptr);
    EXPECT_EQ(navigation->presentedViewController()->presentingViewController(), navigation.get());
    // The presented screen covers the window alone.
    EXPECT_FALSE(navigation->view()->window());

    navigation->presentedViewController()->dismissViewController(false);
    EXPECT_EQ(takeJournal(),
              (Journal{"C:willDisappear", "A:willAppear", "C:didDisappear", "A:didAppear", "C:gone"}));
    // An unanimated dismissal has put the navigation view back in the window by the time the call
    // returns.
    EXPECT_EQ(navigation->view()->window(), window.get());
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(ScreenLifecycleTest, TheBackButtonPopsAndTheStackCanBeCutShort) {
    auto navigation = std::make_shared<NavigationController>(screen("Home"));
    const auto window = showInKeyWindow(navigation);
    navigation->pushViewController(screen("List"), false);
    navigation->pushViewController(screen("Detail"), false);
    takeJournal();

    // The back button shows the title of the screen below.
    ASSERT_TRUE(tapText(*window, "List"));
    advance(Transition::kSeconds);
    EXPECT_EQ(navigation->topViewController()->title(), "List");

    navigation->pushViewController(screen("Detail2"), false);
    takeJournal();
    // Home, List and Detail2 are on the stack, so two screens come off. List was covered and gets
    // no appearance calls; just the screen that was visible and the root do. The returned list
    // keeps both popped screens alive, so no "gone" entries show up in the journal.
    const auto popped = navigation->popToRootViewController(false);
    ASSERT_EQ(popped.size(), 2u);
    EXPECT_EQ(takeJournal(), (Journal{"Detail2:willDisappear", "Home:willAppear", "Detail2:didDisappear",
                                      "Home:didAppear"}));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(popped.front()->navigationController(), nullptr);
    // Nothing to pop below the root, and the swipe back needs a screen below.
    EXPECT_FALSE(navigation->popViewController(false));
    EXPECT_FALSE(navigation->swipeBack());
}

TEST_F(ScreenLifecycleTest, TheRegistryCreatesScreensByClassName) {
    ScreenRegistry registry;
    // The key is a class name as text and need not match the screen's title. The factory captures
    // the fixture, so it may run only while the fixture exists.
    registry.registerClass("Flexi_FormLayout1ViewController", [this] { return screen("Form"); });
    const auto created = registry.create("Flexi_FormLayout1ViewController");
    ASSERT_TRUE(created);
    auto navigation = std::make_shared<NavigationController>(created);
    const auto window = showInKeyWindow(navigation);
    EXPECT_EQ(takeJournal(), (Journal{"Form:load", "Form:willAppear", "Form:didAppear"}));
    // An unregistered name gives an empty result, so callers have to check before using it.
    EXPECT_FALSE(registry.create("Missing"));
}

TEST_F(ScreenLifecycleTest, ASecondPresentationWhileOneIsShownIsRefused) {
    auto root = screen("Root");
    const auto window = showInKeyWindow(root);
    root->presentViewController(screen("First"), false);
    // The refusal is silent: First stays presented and Second is dropped, with nothing returned to
    // the caller.
    root->presentViewController(screen("Second"), false);
    EXPECT_EQ(root->presentedViewController()->title(), "First");
    // Dismissing from the root takes the presented screen away too.
    root->dismissViewController(false);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(root->appearanceState(), AppearanceState::Appeared);
}

TEST_F(ScreenLifecycleTest, ASecondDismissalDuringTheFirstsAnimationEndsItAndDoesNothingMore) {
    auto root = screen("Root");
    const auto window = showInKeyWindow(root);
    root->presentViewController(screen("Shown"), false);
    const auto shown = root->presentedViewController();
    shown->dismissViewController(true);
    int completions = 0;
    // No clock advance lies between the two dismissals. The second call has to finish the running
    // one on the spot, so root is free and the completion has run exactly once when it returns.
    shown->dismissViewController(true, [&completions] { ++completions; });
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(root->view()->window());
    // A presentation asked for while a dismissal animates waits for it instead of being refused.
    root->presentViewController(screen("Again"), true);
    root->dismissViewController(true);
    // The test does not advance the clock between these three calls, so Third must already be the
    // presented screen when its call returns, although the dismissal of Again was animated.
    root->presentViewController(screen("Third"), false);
    ASSERT_TRUE(root->presentedViewController());
    EXPECT_EQ(root->presentedViewController()->title(), "Third");
}

TEST_F(ScreenLifecycleTest, TabsSwitchByTapAndAskTheDelegate) {
    class Refuser final : public TabBarControllerDelegate {
      public:
        // Vetoes by title, so a tap on Locked reaches the tab bar but must leave the selection
        // alone.
        bool shouldSelectViewController(TabBarController&, ViewController& controller) override {
            return controller.title() != "Locked";
        }
        void didSelectViewController(TabBarController&, ViewController& controller) override {
            selected.push_back(controller.title());
        }
        std::vector<std::string> selected;
    } delegate;

    auto tabs = std::make_shared<TabBarController>();
    tabs->setDelegate(&delegate);
    for (const char* name : {"News", "Shop", "Locked"}) {
        auto tab = screen(name);
        tab->tabBarItem().title = name;
        // The list is copied, extended and set again, so the tab controller also goes through
        // growing from no tabs to three, one at a time.
        std::vector<std::shared_ptr<ViewController>> list(tabs->viewControllers());
        list.push_back(tab);
        tabs->setViewControllers(list);
    }
    const auto window = showInKeyWindow(tabs);
    takeJournal();

    // Shop loads only now, on its first selection. News was selected when the window was shown, so
    // its load went with the journal thrown away above.
    ASSERT_TRUE(tapText(*window, "Shop"));
    EXPECT_EQ(takeJournal(), (Journal{"Shop:load", "News:willDisappear", "Shop:willAppear",
                                      "News:didDisappear", "Shop:didAppear"}));
    // The tap itself counts as taken even though the delegate refuses. The index stays at 1, and
    // didSelect is not called for Locked.
    ASSERT_TRUE(tapText(*window, "Locked"));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_EQ(delegate.selected, std::vector<std::string>{"Shop"});
    // The selected screen gets the window's 480 points less the bar's height, so the bar does not
    // cover its lower edge.
    EXPECT_EQ(tabs->selectedViewController()->view()->frame(), Rect(0, 0, 320, 480 - TabBar::kHeight));
}

}  // namespace
}  // namespace vorn::platform
