/*
 * Checks a drawer that slides the centre screen aside to show a menu, driven by direct calls, by
 * single gestures and by touches on the window. The open side changes as soon as a move starts,
 * while frames, the menu's final appearance calls and completions follow when the animation time
 * has passed. Two gesture masks decide what may open and what may close the drawer. Touch tests
 * let each slide settle before the next touch, except where interrupting a slide is the point.
 */
#include <gtest/gtest.h>

#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/SideDrawerController.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::testing {
namespace {

using platform::DrawerGesture;
using platform::DrawerSide;
using platform::SideDrawerController;

// Puts a recording screen inside a navigation controller as the centre, with a second recording
// screen as the menu. The journal is cleared after the window is shown, so the tests see only what
// the drawer causes.
class SideDrawerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        centreScreen_ = std::make_shared<RecordingScreen>("centre", journal_);
        centre_ = std::make_shared<platform::NavigationController>(centreScreen_);
        menu_ = std::make_shared<RecordingScreen>("menu", journal_);
        drawer_ = std::make_shared<SideDrawerController>(centre_, menu_);
        window_ = showInKeyWindow(drawer_);
        journal_.clear();
    }

    // Declared first so that it is destroyed last: the recording screens below write to it, even
    // as they go.
    std::vector<std::string> journal_;
    std::shared_ptr<RecordingScreen> centreScreen_;
    std::shared_ptr<platform::NavigationController> centre_;
    std::shared_ptr<RecordingScreen> menu_;
    std::shared_ptr<SideDrawerController> drawer_;
    std::shared_ptr<platform::Window> window_;
};

TEST_F(SideDrawerTest, ToggleSlidesTheCentreAsideAndShowsTheMenuAfterTheAnimation) {
    EXPECT_EQ(drawer_->openSide(), DrawerSide::None);
    // The loaded check comes first so that view() is not asked of a menu that has not been loaded.
    // The load has to show up in the journal only with the toggle below.
    EXPECT_FALSE(menu_->isViewLoaded() && menu_->view()->window() != nullptr);
    std::vector<double> states;
    // The last argument is the share of the drawer that is shown. A full open and close report
    // just 1 and 0, one value for each move and not one for each frame.
    drawer_->setDrawerVisualStateCallback(
        DrawerSide::Left, [&](SideDrawerController&, DrawerSide, double shown) { states.push_back(shown); });

    drawer_->toggleLeftDrawer(true);
    // The side is already Left when the slide begins, but the menu has only been told that it will
    // appear. didAppear waits for the end of the animation.
    EXPECT_EQ(drawer_->openSide(), DrawerSide::Left);
    EXPECT_EQ(journal_, (std::vector<std::string>{"menu:load", "menu:willAppear"}));
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(centre_->view()->frame().x(), SideDrawerController::kDefaultDrawerWidth);
    EXPECT_EQ(menu_->view()->window(), window_.get());
    EXPECT_EQ(journal_.back(), "menu:didAppear");

    drawer_->toggleLeftDrawer(true);
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(drawer_->openSide(), DrawerSide::None);
    EXPECT_EQ(centre_->view()->frame().x(), 0);
    // A closed drawer takes the menu's view out of the hierarchy instead of leaving it under the
    // centre.
    EXPECT_EQ(menu_->view()->superview(), nullptr);
    EXPECT_EQ(journal_.back(), "menu:didDisappear");
    EXPECT_EQ(states, (std::vector<double>{1, 0}));
}

TEST_F(SideDrawerTest, GestureMasksAndPanDirectionsDecideWhatOpensAndCloses) {
    // Opening and closing have separate masks, so a gesture may be allowed for one and not the
    // other. Here a tap on the centre and a pan on the menu can close the drawer but not open it.
    drawer_->setOpenDrawerGestureModeMask(14);
    drawer_->setCloseDrawerGestureModeMask(126);
    EXPECT_FALSE(drawer_->handleGesture(DrawerGesture::TapCenterView));  // taps never open
    // The only drawer is on the left, so a pan to the left has nothing to open.
    EXPECT_FALSE(drawer_->handleGesture(DrawerGesture::BezelPanningCenterView, -30));
    EXPECT_FALSE(drawer_->handleGesture(DrawerGesture::PanningDrawerView, 30));  // not an opening gesture
    EXPECT_TRUE(drawer_->handleGesture(DrawerGesture::BezelPanningCenterView, 30));
    EXPECT_EQ(drawer_->openSide(), DrawerSide::Left);
    // The gesture may close the drawer, but a pan of 0 has no direction and so decides nothing.
    // The drawer stays open for the tap that follows.
    EXPECT_FALSE(drawer_->handleGesture(DrawerGesture::PanningCenterView, 0));  // no movement
    EXPECT_TRUE(drawer_->handleGesture(DrawerGesture::TapCenterView));
    EXPECT_EQ(drawer_->openSide(), DrawerSide::None);
    EXPECT_TRUE(drawer_->handleGesture(DrawerGesture::PanningNavigationBar, 10));
    EXPECT_TRUE(drawer_->handleGesture(DrawerGesture::PanningDrawerView, -10));
    EXPECT_EQ(drawer_->openSide(), DrawerSide::None);

    // An empty mask refuses even a pan that the earlier mask would have let through.
    drawer_->setOpenDrawerGestureModeMask(DrawerGesture::None);
    EXPECT_FALSE(drawer_->handleGesture(DrawerGesture::PanningCenterView, 30));
}

TEST_F(SideDrawerTest, PullingAnOpenDrawerFurtherReportsTheFractionAndSpringsBack) {
    drawer_->setOpenDrawerGestureModeMask(14);
    drawer_->setCloseDrawerGestureModeMask(126);
    drawer_->openLeftDrawer(false);
    std::vector<double> states;
    drawer_->setDrawerVisualStateCallback(
        DrawerSide::Left, [&](SideDrawerController&, DrawerSide, double shown) { states.push_back(shown); });

    // The result is false because the pull changes nothing for good: the drawer was open and
    // remains so. The callback first gets 1.25, more than fully open, and then 1 as it springs
    // back.
    EXPECT_FALSE(drawer_->handleGesture(DrawerGesture::PanningCenterView, 70));
    EXPECT_EQ(drawer_->openSide(), DrawerSide::Left);
    EXPECT_EQ(states, (std::vector<double>{1.25, 1}));
}

// The window's touches reach the drawer as a phone's gesture recognisers on its view would: pans that
// nothing inside takes open and close it, and while it is open a tap on the part of the centre still in
// sight closes it without reaching what lies there.
TEST_F(SideDrawerTest, TheWindowsPansSwipesAndTapsOpenAndCloseTheDrawerAsTheMasksAllow) {
    drawer_->setOpenDrawerGestureModeMask(14);
    drawer_->setCloseDrawerGestureModeMask(126);
    int buttonTaps = 0;
    auto button = std::make_shared<platform::Button>(platform::Rect{290, 300, 30, 30});
    button->addTarget(this, platform::ControlEvent::TouchUpInside, [&](platform::Control&) { ++buttonTaps; });
    centreScreen_->view()->addSubview(button);
    // The button's middle is (305, 315) in the centre screen, and 315 + 64 = 379 in the window.
    // The point is near the right edge, so it still hits the centre once that has slid aside.
    const platform::Point onTheButton{305, 379};  // the centre screen starts below the bar, at 64
    const auto settle = [this] {
        advance(SideDrawerController::kAnimationSeconds);
    };

    // Closed: a tap on an empty spot of the centre goes nowhere; the centre's own button takes its tap.
    EXPECT_EQ(platform::tapReceiver(*window_->hitTest({150, 200})), nullptr);
    ASSERT_TRUE(platform::tapAt(*window_, onTheButton));
    EXPECT_EQ(buttonTaps, 1);
    // A finger moving down the centre does not open it.
    platform::panAt(*window_, {5, 300}, {10, 120});
    settle();
    EXPECT_EQ(drawer_->openSide(), DrawerSide::None);

    // The touch is stored as a function so that it runs in the loop, after the steps before it.
    // The order of the table matters: each step starts from the side the last one left, and open
    // and closed take turns.
    struct Step {
        const char* what;
        std::function<bool()> touch;
        DrawerSide after;
    };
    const Step steps[] = {
        {"a pan from the screen's edge opens",
         [&] {
             return platform::panAt(*window_, {5, 300}, {150, 0});
         },
         DrawerSide::Left},
        {"a tap on the centre in sight closes", [&] { return platform::tapAt(*window_, onTheButton); },
         DrawerSide::None},
        {"a swipe right on the centre opens",
         [&] {
             return platform::swipeAt(*window_, {160, 300}, platform::SwipeDirection::Right);
         },
         DrawerSide::Left},
        {"a pan left on the menu closes",
         [&] {
             return platform::panAt(*window_, {100, 300}, {-120, 0});
         },
         DrawerSide::None},
        {"a pan on the centre's navigation bar opens",
         [&] {
             return platform::panAt(*window_, {160, 40}, {90, 0});
         },
         DrawerSide::Left},
        {"a tap on the navigation bar closes",
         [&] {
             return platform::tapAt(*window_, {300, 40});
         },
         DrawerSide::None},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_TRUE(step.touch());
        // The next step's coordinates are meant for a centre at rest, either fully aside or fully
        // back.
        settle();
        EXPECT_EQ(drawer_->openSide(), step.after);
    }
    EXPECT_EQ(buttonTaps, 1);  // the tap that closed the drawer never reached the button
    // With the drawer shut the same point belongs to the button again, so the count moves from 1
    // to 2.
    ASSERT_TRUE(platform::tapAt(*window_, onTheButton));
    EXPECT_EQ(buttonTaps, 2);

    // The same pan opened the drawer in the first step, so the mask is the only thing that can
    // stop it here.
    drawer_->setOpenDrawerGestureModeMask(DrawerGesture::None);
    platform::panAt(*window_, {5, 300}, {150, 0});
    settle();
    EXPECT_EQ(drawer_->openSide(), DrawerSide::None);
}

// A finger never moves perfectly flat: the pan's main direction decides. A mostly sideways pan over a
// vertical list is the drawer's; a mostly vertical one scrolls the list; a sideways gallery keeps the
// sideways pans it can follow.
TEST_F(SideDrawerTest, APanThatDriftsALittleIsDecidedByItsMainDirection) {
    drawer_->setOpenDrawerGestureModeMask(14);
    drawer_->setCloseDrawerGestureModeMask(126);
    // The list covers window heights 64 to 364 and the gallery 364 to 464, counting the bar's 64.
    // Points at 200 therefore fall on the list, and 414 is the middle of the gallery.
    auto list = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, 320, 300});
    list->setContentSize({320, 2000});
    centreScreen_->view()->addSubview(list);
    auto gallery = std::make_shared<platform::ScrollView>(platform::Rect{0, 300, 320, 100});
    gallery->setContentSize({960, 100});
    centreScreen_->view()->addSubview(gallery);
    struct Case {
        const char* what;
        platform::Point from;
        platform::Point finger;
        DrawerSide after;
        bool listScrolls;
        bool galleryScrolls;
    };
    // The third case is the closest: 100 across against 90 down still counts as sideways. In the
    // fourth the finger moves up 150, which scrolls the list forward from its top, a direction it
    // can follow.
    const Case cases[] = {
        {"sideways from the edge, drifting down", {5, 200}, {150, 3}, DrawerSide::Left, false, false},
        {"sideways across the list, drifting up", {100, 200}, {150, -3}, DrawerSide::Left, false, false},
        {"more across than down", {5, 200}, {100, 90}, DrawerSide::Left, false, false},
        {"down, drifting sideways", {5, 200}, {3, -150}, DrawerSide::None, true, false},
        {"sideways on the gallery", {200, 414}, {150, 3}, DrawerSide::None, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->setContentOffset({0, 0});
        // The gallery's offset can run from 0 to 960 - 320 = 640. Starting at 320 leaves room both
        // ways, so it can follow the pan and keeps it from the drawer.
        gallery->setContentOffset({320, 0});
        EXPECT_TRUE(platform::panAt(*window_, c.from, c.finger));
        advance(SideDrawerController::kAnimationSeconds);
        EXPECT_EQ(drawer_->openSide(), c.after);
        EXPECT_EQ(list->contentOffset() != platform::Point{}, c.listScrolls);
        EXPECT_EQ((gallery->contentOffset() != platform::Point{320, 0}), c.galleryScrolls);
        // Shut without animation, so the next case starts from a closed drawer whatever this one
        // did.
        drawer_->closeDrawer(false);
    }
}

// The last move wins: a swipe that reopens the drawer while it slides shut leaves it open, and the
// closing slide's end neither lays it out shut nor tells the menu it went.
TEST_F(SideDrawerTest, ASwipeWhileTheDrawerSlidesShutOpensItAgain) {
    drawer_->setOpenDrawerGestureModeMask(14);
    drawer_->setCloseDrawerGestureModeMask(126);
    drawer_->openLeftDrawer(false);
    // Starts as true so that the check below can only pass if the completion ran and reported an
    // unfinished close.
    bool closeFinished = true;
    drawer_->closeDrawer(true, [&](bool finished) { closeFinished = finished; });
    advance(0.1);
    ASSERT_TRUE(platform::swipeAt(*window_, {160, 300}, platform::SwipeDirection::Right));
    // Drops the entries of the close and of the reopening swipe. What is left to come is the end
    // of the new slide, so a single didAppear is expected and no didDisappear from the close that
    // was cut off.
    journal_.clear();
    advance(SideDrawerController::kAnimationSeconds);

    EXPECT_FALSE(closeFinished);
    EXPECT_EQ(drawer_->openSide(), DrawerSide::Left);
    EXPECT_EQ(centre_->view()->frame().x(), SideDrawerController::kDefaultDrawerWidth);
    EXPECT_EQ(menu_->view()->window(), window_.get());
    EXPECT_EQ(journal_, (std::vector<std::string>{"menu:didAppear"}));
    // The next tap on the centre in sight closes it.
    ASSERT_TRUE(platform::tapAt(*window_, {300, 300}));
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(drawer_->openSide(), DrawerSide::None);
    EXPECT_EQ(centre_->view()->frame().x(), 0);
    EXPECT_EQ(menu_->view()->superview(), nullptr);
}

// The keyboard would lie over the menu's lower rows: it goes as the drawer begins to open.
TEST_F(SideDrawerTest, OpeningTheDrawerPutsTheKeyboardAway) {
    auto field = std::make_shared<platform::TextField>(platform::Rect{10, 10, 200, 30});
    centreScreen_->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_NE(window_->keyboard(), nullptr);

    drawer_->openLeftDrawer(true);
    // Checked before any time passes, so the keyboard has to go when the slide starts and not when
    // it ends. The field loses first responder with it.
    EXPECT_EQ(window_->keyboard(), nullptr);
    EXPECT_EQ(window_->firstResponder(), nullptr);
}

TEST_F(SideDrawerTest, NewCentreReplacesTheOldWhileTheDrawerCloses) {
    drawer_->openLeftDrawer(false);
    auto next = std::make_shared<RecordingScreen>("next", journal_);
    auto nextStack = std::make_shared<platform::NavigationController>(next);
    // Watches the old centre without keeping it alive, to see whether the drawer lets go of it.
    std::weak_ptr<platform::NavigationController> old = centre_;
    bool done = false;
    drawer_->setCenterViewController(nextStack, true, [&](bool) { done = true; });
    // The fixture's own pointer has to go too, or the old centre could not expire whatever the
    // drawer does.
    centre_.reset();
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_TRUE(done);
    EXPECT_EQ(drawer_->centerViewController(), nextStack);
    EXPECT_EQ(drawer_->openSide(), DrawerSide::None);
    EXPECT_EQ(nextStack->view()->window(), window_.get());
    EXPECT_TRUE(old.expired());
    // The new screen is found through the navigation controller that holds it, so a screen deep in
    // a stack can ask for its drawer. centreScreen_ is still held by the fixture and can be asked
    // as well, but its chain no longer leads to a drawer.
    EXPECT_EQ(SideDrawerController::drawerOf(*next), drawer_.get());
    EXPECT_EQ(SideDrawerController::drawerOf(*menu_), drawer_.get());
    EXPECT_EQ(SideDrawerController::drawerOf(*centreScreen_), nullptr);  // left with the old centre
}

}  // namespace
}  // namespace vorn::testing
