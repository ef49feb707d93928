/*
 * Tests two ways of showing one picture large: a browser pushed on a navigation controller, and a
 * view that holds a zoomable picture. The fixture writes the button and alert texts into the
 * bundle, builds a window with a navigation stack around the browser, and finds alerts among the
 * window's subviews. Gestures are simulated and time is advanced in small steps, because the
 * navigation bar depends on whether a second tap follows the first. The photo album is shared
 * state, so the fixture clears it around each test.
 */
#include "Classes/Widgets/VornImageBrowser.h"
#include "Classes/Widgets/VornShowImageView.h"
#include "Platform/Device/PhotoAlbum.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::Rect;
using platform::Size;
using testing::kRed;
using testing::solidPicture;
using testing::WidgetTest;

class ImageBrowserTest : public WidgetTest {
  protected:
    // The base SetUp runs first because bundle_ belongs to the base fixture. The texts written
    // here are the ones the tests later compare with the button title and the alert.
    void SetUp() override {
        WidgetTest::SetUp();
        bundle_.write("multilanguage-chn_simplify.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>SAVE_STRING</key><string>保存</string>
<key>SAVE_SUCCESS_STRING</key><string>保存成功</string>
<key>SAVE_FAIL_STRING</key><string>保存失败</string>
<key>CONFIRM_STRING</key><string>确定</string>
</dict></plist>)");
        // Saved pictures and a failure set by failWrites live in the shared album, and without a
        // reset they would carry over from one test to the next.
        platform::PhotoAlbum::shared().reset();
    }
    void TearDown() override {
        platform::PhotoAlbum::shared().reset();
        WidgetTest::TearDown();
    }
    // The picture is set before the browser is pushed. Each call replaces window_ and navigation_,
    // so after a second call they refer to the newest browser only.
    std::shared_ptr<VornImageBrowser> showBrowser(Size pictureSize) {
        auto browser = std::make_shared<VornImageBrowser>();
        browser->setImageOnShow(solidPicture(pictureSize, kRed));
        navigation_ =
            std::make_shared<platform::NavigationController>(std::make_shared<platform::ViewController>());
        window_ = std::make_shared<platform::Window>();
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        navigation_->pushViewController(browser, false);
        settle();
        return browser;
    }
    // Gives the first visible alert in subview order, or null if there is none. The window owns
    // the alert, so the pointer must not be kept past its dismissal.
    platform::AlertView* shownAlert() const {
        for (const auto& view : window_->subviews()) {
            if (auto* alert = dynamic_cast<platform::AlertView*>(view.get()); alert && alert->isVisible()) {
                return alert;
            }
        }
        return nullptr;
    }
    std::shared_ptr<platform::NavigationController> navigation_;
    std::shared_ptr<platform::Window> window_;
};

TEST_F(ImageBrowserTest, PicturesFitThreeHundredWideOrFourHundredHigh) {
    // 1000 by 500 is scaled by 300 / 1000 to 300 by 150, and 500 by 1000 by 400 / 1000 to 200 by
    // 400. The last two are expected at their own size, 400 by 400 included, although it is wider
    // than 300.
    const struct {
        Size picture;
        Size shown;
    } cases[] = {{{1000, 500}, {300, 150}},
                 {{500, 1000}, {200, 400}},
                 {{400, 400}, {400, 400}},
                 {{250, 120}, {250, 120}}};
    for (const auto& c : cases) {
        const auto browser = showBrowser(c.picture);
        EXPECT_EQ(browser->imageView().frame().size, c.shown) << c.picture.width;
        EXPECT_EQ(browser->imageView().center(), browser->view()->bounds().center());
        EXPECT_EQ(browser->view()->backgroundColor(), platform::Color::black());
        EXPECT_EQ(navigation_->topViewController()->navigationItem().rightBarButtonItem()->title(), "保存");
    }
    platform::Screen::main().setCurrentMode(Size{640, 1136});
    const auto tall = showBrowser({100, 100});
    EXPECT_EQ(tall->scrollView().frame().height(), tall->view()->bounds().height() + 88);
}

TEST_F(ImageBrowserTest, DoubleTapZoomsInAndOutAndASingleTapWaitsHalfASecond) {
    const auto browser = showBrowser({1000, 500});
    ASSERT_FALSE(navigation_->isNavigationBarHidden());
    platform::doubleTap(browser->scrollView());
    // Long enough for the zoom to land, but still inside the first tap's half second.
    advance(0.3);
    EXPECT_EQ(browser->scrollView().zoomScale(), 3);
    EXPECT_TRUE(browser->scrollView().isScrollEnabled());
    EXPECT_TRUE(navigation_->isNavigationBarHidden());
    advance(1);  // the first tap's wait found the double tap: the bar stays hidden
    EXPECT_TRUE(navigation_->isNavigationBarHidden());

    platform::doubleTap(browser->scrollView());
    // Checked before time moves on: the bar is shown by the double tap itself, not by the zoom.
    EXPECT_FALSE(navigation_->isNavigationBarHidden());
    advance(0.3);  // the zoom lands: its one report hides the bar again
    EXPECT_EQ(browser->scrollView().zoomScale(), 1);
    EXPECT_FALSE(browser->scrollView().isScrollEnabled());
    advance(1);
    EXPECT_TRUE(navigation_->isNavigationBarHidden());

    platform::tap(browser->scrollView());
    // 0.4 and then 0.1 seconds bracket the wait: nothing may happen before the full half second.
    advance(0.4);
    EXPECT_TRUE(navigation_->isNavigationBarHidden());
    advance(0.1);
    EXPECT_FALSE(navigation_->isNavigationBarHidden());

    platform::pinch(browser->scrollView(), 2);  // any zoom step hides a shown bar
    EXPECT_TRUE(navigation_->isNavigationBarHidden());
    navigation_->popViewController(false);
    EXPECT_FALSE(navigation_->isNavigationBarHidden());  // leaving always shows the bar again
}

TEST_F(ImageBrowserTest, SaveWritesThePictureToTheAlbumAndTellsHowItWent) {
    const auto browser = showBrowser({500, 1000});
    // The first save calls the action directly and the second goes through the bar button, so the
    // button's wiring is covered as well.
    browser->saveButtonAction();
    settle();
    ASSERT_NE(shownAlert(), nullptr);
    EXPECT_EQ(shownAlert()->message(), "保存成功");
    EXPECT_EQ(shownAlert()->buttonTitleAtIndex(0), "确定");
    ASSERT_EQ(platform::PhotoAlbum::shared().savedImages().size(), 1u);
    // The album holds the full picture, not the 200 by 400 at which the browser shows it.
    EXPECT_EQ(platform::Image::fromData(platform::PhotoAlbum::shared().savedImages()[0])->size(),
              (Size{500, 1000}));
    // Dismissed so that the next shownAlert finds the failure alert and not this one.
    shownAlert()->dismissWithClickedButtonIndex(0);

    platform::PhotoAlbum::shared().failWrites("no room");
    navigation_->topViewController()->navigationItem().rightBarButtonItem()->trigger();
    settle();
    ASSERT_NE(shownAlert(), nullptr);
    EXPECT_EQ(shownAlert()->message(), "保存失败");
    EXPECT_EQ(platform::PhotoAlbum::shared().savedImages().size(), 1u);
}

TEST_F(ImageBrowserTest, ShowImageViewFitsTheScrollViewAndKeepsAZoomedPictureInTheMiddle) {
    const auto shown = std::make_shared<VornShowImageView>(Rect(0, 0, 300, 300));
    shown->configureShowImage(solidPicture({1000, 500}, kRed));
    // 1000 by 500 fits at 300 / 1000, giving 300 by 150 with (300 − 150) / 2 = 75 points above.
    // Below, 100 by 400 fits at 300 / 400, giving 75 by 300 with 112.5 points to the left.
    EXPECT_EQ(shown->showImageView().frame(), Rect(0, 75, 300, 150));
    shown->configureShowImage(solidPicture({100, 400}, kRed));
    EXPECT_EQ(shown->showImageView().frame(), Rect(112.5, 0, 75, 300));
    platform::pinch(shown->showImageView(), 2);
    EXPECT_EQ(shown->containerScrollView().contentSize(), (Size{150, 600}));
    // The zoomed picture is narrower than the view, so it is centred across at 300 / 2 = 150. It
    // is taller than the view, so its vertical centre is half the content height, 600 / 2 = 300.
    EXPECT_EQ(shown->showImageView().center(), (platform::Point{150, 300}));
}

}  // namespace
}  // namespace vorn
