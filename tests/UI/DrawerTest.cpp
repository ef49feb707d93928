/*
 * Checks that a drawer controller opens, closes and changes its centre while its screens get their
 * life cycle calls in the right order. The screens write into one journal held by the fixture, and
 * take() empties it between steps, so a check sees just what the last step caused. Animated moves
 * report their start at once and their end after the clock has advanced by Transition::kSeconds.
 */
#include "Platform/UI/DrawerController.h"
#include "Platform/UI/NavigationController.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

using testing::RecordingScreen;
using Journal = std::vector<std::string>;

class DrawerTest : public testing::UiTest {
  protected:
    // The screen gets the fixture's journal and goes on writing to it, so events of different
    // screens stand in one common order.
    std::shared_ptr<RecordingScreen> screen(const std::string& name) {
        return std::make_shared<RecordingScreen>(name, journal_);
    }
    Journal take() { return std::exchange(journal_, {}); }

    Journal journal_;
};

TEST_F(DrawerTest, OpensAndClosesWithTheDrawerScreensLifeCycle) {
    auto center = std::make_shared<NavigationController>(screen("Home"));
    auto drawer = std::make_shared<DrawerController>(center, screen("Menu"));
    std::vector<double> shown;
    drawer->setDrawerVisualStateBlock(
        [&](DrawerController&, DrawerSide, double percent) { shown.push_back(percent); });
    drawer->setCloseDrawerGestureMask(DrawerGesture::TapCenterView | DrawerGesture::PanningCenterView);
    drawer->setOpenDrawerGestureMask(DrawerGesture::BezelPanningCenterView);
    const auto window = showInKeyWindow(drawer);
    EXPECT_EQ(take(), (Journal{"Menu:load", "Home:load", "Home:willAppear", "Home:didAppear"}));
    // Found from the screen inside the navigation controller, not just from the drawer's direct
    // child.
    EXPECT_EQ(DrawerController::drawerOf(*center->topViewController()), drawer.get());

    drawer->toggleDrawerSide(DrawerSide::Left, true);
    EXPECT_EQ(take(), (Journal{"Menu:willAppear"}));
    advance(Transition::kSeconds);
    EXPECT_EQ(take(), (Journal{"Menu:didAppear"}));
    EXPECT_EQ(drawer->openSide(), DrawerSide::Left);
    // Opening shifts the centre aside by the drawer's width; closing brings it back to 0.
    EXPECT_EQ(center->view()->frame().x(), DrawerController::kDefaultDrawerWidth);

    EXPECT_FALSE(
        drawer->gesture(DrawerGesture::BezelPanningCenterView, 50));  // already open; not a closing gesture
    EXPECT_TRUE(drawer->gesture(DrawerGesture::TapCenterView));
    advance(Transition::kSeconds);
    EXPECT_EQ(take(), (Journal{"Menu:willDisappear", "Menu:didDisappear"}));
    EXPECT_EQ(center->view()->frame().x(), 0);
    EXPECT_FALSE(drawer->gesture(DrawerGesture::TapCenterView));  // closed, and tapping does not open
    // The sign gives the direction of the pan: from the closed state -30 is refused and 30 opens
    // the left drawer.
    EXPECT_FALSE(drawer->gesture(DrawerGesture::BezelPanningCenterView, -30));
    EXPECT_TRUE(drawer->gesture(DrawerGesture::BezelPanningCenterView, 30));
    advance(Transition::kSeconds);
    // Open, close, open: the refused gestures in between added no value.
    EXPECT_EQ(shown, (std::vector<double>{1, 0, 1}));

    // Starts true, so the false below proves that the block was called, and at once: there is no
    // right drawer to move.
    bool rightFinished = true;
    drawer->toggleDrawerSide(DrawerSide::Right, false, [&](bool finished) { rightFinished = finished; });
    EXPECT_FALSE(rightFinished);
}

TEST_F(DrawerTest, ANewCentreTakesThePlaceWhileTheDrawerCloses) {
    auto drawer = std::make_shared<DrawerController>(screen("Old"), screen("Menu"));
    const auto window = showInKeyWindow(drawer);
    // Opened without animation, so the clock need not advance; take() then drops the events of
    // this preparation.
    drawer->toggleDrawerSide(DrawerSide::Left, false);
    take();

    drawer->setCenterViewController(screen("New"), true);
    // The centres change places completely before any time passes, and the old one is already
    // released ("Old:gone"). Only the menu's closing waits for the clock.
    EXPECT_EQ(take(), (Journal{"Old:willDisappear", "New:load", "New:willAppear", "Old:didDisappear",
                               "New:didAppear", "Menu:willDisappear", "Old:gone"}));
    advance(Transition::kSeconds);
    EXPECT_EQ(take(), (Journal{"Menu:didDisappear"}));
    EXPECT_EQ(drawer->centerViewController()->title(), "New");
    EXPECT_EQ(drawer->centerViewController()->view()->superview(), drawer->view().get());
}

}  // namespace
}  // namespace vorn::platform
