/*
 * Tests the two full-size forms of an advertisement: a picture overlay that grows over the key
 * window, and a text page pushed on a navigation stack. The overlay tests start from showOverlay()
 * and let kShowSeconds pass before they tap or pinch, because the overlay begins with no height.
 * The text page test builds a window with two tabs of its own and records the notices of both
 * names in one list, so their order is checked as well as their number.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Home/ShowAdvertiseContentViewController.h"
#include "Classes/Modules/Home/VornAdvertiseGalleryView.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/Home/HomeScreenTest.h"

namespace vorn::testing {
namespace {

class AdvertisementPagesTest : public HomeScreenTest {
  protected:
    // An overlay shown over a key window, as a picture advertisement opens it.
    std::shared_ptr<VornAdvertiseGalleryView> showOverlay() {
        // show() is given no window and goes to the key window, so one must be visible first.
        // Storing it in window_ also replaces the window of an earlier call.
        window_ = std::make_shared<platform::Window>();
        window_->makeKeyAndVisible();
        auto overlay = std::make_shared<VornAdvertiseGalleryView>();
        overlay->configureImageUrl("http://pics/big.png");
        overlay->show();
        return overlay;
    }
};

TEST_F(AdvertisementPagesTest, TheOverlayGrowsOverTheWholeWindow) {
    const auto overlay = showOverlay();
    const platform::Rect whole = platform::Screen::main().bounds();
    EXPECT_EQ(overlay->superview(), window_.get());
    EXPECT_EQ(window_->subviews().back().get(), overlay.get());
    // presentedFrame() is the frame as animated so far, which starts at height zero.
    EXPECT_EQ(overlay->presentedFrame().height(), 0);
    advance(VornAdvertiseGalleryView::kShowSeconds);
    EXPECT_EQ(overlay->presentedFrame(), whole);
    EXPECT_EQ(overlay->contentScrollView().frame(), whole);
    // On a screen 320 wide this is x from 260 to 310 and y from 20 to 70.
    EXPECT_EQ(overlay->closeButton().frame(), platform::Rect(whole.width() - 60, 20, 50, 50));
    EXPECT_EQ(overlay->backgroundColor(), platform::Color::black());
    // Building again adds nothing.
    const std::size_t parts = overlay->subviews().size();
    overlay->refreshView();
    EXPECT_EQ(overlay->subviews().size(), parts);
}

TEST_F(AdvertisementPagesTest, ADoubleTapTogglesTheZoomBetweenOneAndTwo) {
    const auto overlay = showOverlay();
    advance(VornAdvertiseGalleryView::kShowSeconds);
    platform::ScrollView& scroll = overlay->contentScrollView();
    const struct {
        double from;
        double to;
    } steps[] = {{1, 2}, {2, 1}, {1.5, 1}, {3, 1}};
    // A scale of 1 goes to 2, and the other scales tried, 2, 1.5 and 3, go back to 1. The scale is
    // set anew for each step, so no step depends on the one before.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.from);
        scroll.setZoomScale(step.from);
        ASSERT_TRUE(platform::doubleTap(scroll));
        EXPECT_EQ(scroll.zoomScale(), step.to);
    }
    // The last step left the scale at 1; a pinch by 5 must end exactly at the limit.
    ASSERT_TRUE(platform::pinch(overlay->showImageView(), 5));
    EXPECT_EQ(scroll.zoomScale(), VornAdvertiseGalleryView::kMaximumZoom);
}

TEST_F(AdvertisementPagesTest, ATapAnywhereInTheCloseAreaClosesTheOverlay) {
    // The area runs from width - 60 to width - 10 across and from 20 to 70 down. Two of the points
    // lie one point inside opposite corners and the third is the centre.
    const double width = platform::Screen::main().bounds().width();
    // Corners of the close area, well away from the icon it covers.
    for (const platform::Point point : {platform::Point{width - 59, 21}, platform::Point{width - 11, 69},
                                        platform::Point{width - 35, 45}}) {
        SCOPED_TRACE(point.x);
        std::weak_ptr<VornAdvertiseGalleryView> closed;
        {
            // The inner block drops the test's own pointer before the tap. Held any longer, it
            // would keep the overlay alive and expired() would stay false even after a proper
            // close.
            const auto overlay = showOverlay();
            advance(VornAdvertiseGalleryView::kShowSeconds);
            closed = overlay;
        }
        ASSERT_TRUE(platform::tapAt(*window_, point));
        EXPECT_TRUE(closed.expired());  // the window held the only reference
    }
    // Outside the area the overlay stays.
    const auto overlay = showOverlay();
    advance(VornAdvertiseGalleryView::kShowSeconds);
    // Level with the centre, but ten points to the left of the area.
    platform::tapAt(*window_, {width - 70, 45});
    EXPECT_EQ(overlay->superview(), window_.get());
}

// Each appearance of the text page loads the text and announces a full-height page; each disappearance,
// a tab switch among them, ends it.
TEST_F(AdvertisementPagesTest, TheTextPageBalancesItsFullHeightNoticesAcrossTabSwitches) {
    std::vector<std::string> heard;
    platform::NotificationObservations observations;
    for (const char* name : {screens::kHideBottomBar20, screens::kHideBottomBar23}) {
        observations.observe(name, [&heard](const platform::Notification& notification) {
            // A notice without a bool gives a null pointer here and is written down as NO.
            const bool* shown = notification.objectAs<bool>();
            heard.push_back(notification.name.substr(15, 2) + (shown && *shown ? " YES" : " NO"));
        });
    }
    auto homeStack =
        std::make_shared<platform::NavigationController>(std::make_shared<VornBaseViewController>());
    auto otherStack =
        std::make_shared<platform::NavigationController>(std::make_shared<VornBaseViewController>());
    auto tabs = std::make_shared<platform::TabBarController>();
    tabs->setViewControllers({homeStack, otherStack});
    window_ = std::make_shared<platform::Window>();
    window_->setRootViewController(tabs);
    window_->makeKeyAndVisible();

    auto page = std::make_shared<ShowAdvertiseContentViewController>();
    // Set before the push, because the page loads its text as it appears.
    page->setAdvertiseContent("<p>会员日</p>");
    homeStack->pushViewController(page, false);
    EXPECT_EQ(page->contentWebView()->html(), "<p>会员日</p>");
    // Emptied by hand, so the text found after the tab switches can only come from a new load.
    page->contentWebView()->loadHTMLString("", "");
    tabs->setSelectedIndex(1);
    tabs->setSelectedIndex(0);
    EXPECT_EQ(page->contentWebView()->html(), "<p>会员日</p>");  // loaded again
    homeStack->popViewController(false);

    // The push and the return to the first tab are two appearances, the switch away and the pop
    // two disappearances. With two notices for each of them that makes eight.
    EXPECT_EQ(heard, (std::vector<std::string>{"20 YES", "23 YES", "20 NO", "23 NO", "20 YES", "23 YES",
                                               "20 NO", "23 NO"}));
}

}  // namespace
}  // namespace vorn::testing
