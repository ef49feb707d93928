/*
 * Runs the slideshow screen against a test server that answers its gallery request with records
 * built here. A test sets the reply, opens the screen, waits for the answer and then presses
 * buttons or moves the clock. The current page is shared by the counter, the pager's scroll offset
 * and the enabled state of the buttons, and the tests check that these agree after steps,
 * automatic play and reloads. Others cover the layout, the way back, and what is shown with no
 * pictures or a failed load.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Gallery/Photo_GalleryLayout4ViewController.h"
#include "Platform/UI/SideDrawerController.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewDump.h"
#include "tests/Modules/ServedScreenTest.h"

namespace vorn::testing {
namespace {

constexpr const char* kScreen = "Photo_GalleryLayout4ViewController";
constexpr const char* kAction = Photo_GalleryLayout4ViewController::kAction;
using Slideshow = Photo_GalleryLayout4ViewController;

class PhotoSlideshowTest : public ServedScreenTest {
  protected:
    // The base texts are kept and the four button texts added to them, so that a test can compare
    // what a button shows with a known word.
    Dictionary languageTexts() const override {
        Dictionary texts = ServedScreenTest::languageTexts();
        texts.update(Dictionary{{"PREVIOUS_PAGE_STRING", "上一张"},
                                {"NEXT_PAGE_STRING", "下一张"},
                                {"PLAY_STRING", "播放"},
                                {"PAUSE_STRING", "暂停"}});
        return texts;
    }

    // `count` gallery records as the server sends them; the third is titled `thirdTitle`.
    static std::string galleries(int count, const std::string& thirdTitle = "Sunset") {
        // Only the third record has a title key, so the other pictures cover the case of no title
        // at all. With fewer than three records thirdTitle goes unused.
        Dictionary list = Dictionary::array();
        for (int i = 1; i <= count; ++i) {
            Dictionary record{
                {"photoGalleryDetailVO", {{"pictureURL", "photo" + std::to_string(i) + ".png"}}},
                {"briefDescription", "d"}};
            if (i == 3) {
                record["title"] = thirdTitle;
            }
            list.push_back(record);
        }
        return list.dump();
    }

    std::shared_ptr<Slideshow> open(const std::string& json) {
        // The reply has to be in place before the screen is shown, because the screen asks for its
        // list on opening.
        serveAction(kAction, json);
        return show();
    }
    // Kept apart from open() so that a test can show a second screen against whatever the server
    // is set to answer by then, such as a failure.
    std::shared_ptr<Slideshow> show() {
        auto screen = showScreen<Slideshow>(kScreen, [](Slideshow& s) {
            s.setControllerInfo({{"TabId", "1011"}, {"Title", "相册"}});
        });
        waitForReplies();
        return screen;
    }
    static void tap(platform::Button& button) { button.sendActions(platform::ControlEvent::TouchUpInside); }
};

TEST_F(PhotoSlideshowTest, TheCounterShowsThePositionTheCountAndTheTitle) {
    struct Case {
        const char* title;
        const char* counter;
    };
    // An empty title and one of only white space both leave the brackets out, but the space after
    // the count stays: "3/12 ".
    for (const Case& c : {Case{"Sunset", "3/12 (Sunset)"}, Case{"", "3/12 "}, Case{" \n", "3/12 "}}) {
        SCOPED_TRACE(c.title);
        const auto screen = open(galleries(12, c.title));
        EXPECT_EQ(screen->topTitleLabel().text(), "1/12 ");
        tap(screen->next());
        tap(screen->next());
        EXPECT_EQ(screen->topTitleLabel().text(), c.counter);
        advance(1);
        const platform::ScrollView& pages = screen->photoGalleryDisplayView().contentScrollView();
        // The counter changes with the tap, while the pager is checked after a second. The third
        // picture has index 2, so its offset is two page widths.
        EXPECT_EQ(pages.contentOffset().x, 2 * pages.bounds().width());
        // Each pass of the loop sends its own request to the same server, so the last one belongs
        // to the screen just opened. Its tab comes from the TabId given in show().
        EXPECT_EQ(server_.requestsFor(pathOf(kAction)).back().queryValue("customizeTabId"), "1011");
    }
}

TEST_F(PhotoSlideshowTest, PreviousAndNextAreDisabledAtTheEnds) {
    const auto screen = open(galleries(3));
    EXPECT_FALSE(screen->previous().isEnabled());
    EXPECT_EQ(screen->previous().alpha(), Slideshow::kDisabledAlpha);
    EXPECT_TRUE(screen->next().isEnabled());
    tap(screen->previous());
    EXPECT_EQ(screen->currentPage(), 0);

    // Three taps for three pictures: the first two reach index 2, and the third must neither go
    // past the end nor wrap round to 0. Wrapping belongs to the running slideshow alone.
    tap(screen->next());
    tap(screen->next());
    tap(screen->next());
    EXPECT_EQ(screen->currentPage(), 2);
    EXPECT_FALSE(screen->next().isEnabled());
    EXPECT_EQ(screen->next().alpha(), Slideshow::kDisabledAlpha);
    EXPECT_TRUE(screen->previous().isEnabled());
    EXPECT_EQ(screen->previous().alpha(), 1);
}

TEST_F(PhotoSlideshowTest, TheBottomBarMakesRoomForBackOnlyWhenPushed) {
    const auto screen = open(galleries(2));
    EXPECT_TRUE(screen->back().isHidden());
    EXPECT_EQ(screen->previous().frame().x(), 26);
    EXPECT_EQ(screen->next().frame().x(), 126);
    EXPECT_EQ(screen->play().frame().x(), 221);

    // Pushed on top of the first screen and fed by the same served reply. With something to go
    // back to, the back button takes the left edge and the other three buttons move to new places.
    auto pushed = std::dynamic_pointer_cast<Slideshow>(context_->screenRegistry().create(kScreen));
    navigation_->pushViewController(pushed, false);
    pushed->view();
    waitForReplies();
    EXPECT_FALSE(pushed->back().isHidden());
    EXPECT_EQ(pushed->back().frame().x(), 0);
    EXPECT_EQ(pushed->previous().frame().x(), 80);
    EXPECT_EQ(pushed->next().frame().x(), 165);
    EXPECT_EQ(pushed->play().frame().x(), 245);
}

// The gallery hides the navigation bar, so on the first screen of the side drawer's centre its own
// back button is the way out: it opens the drawer's menu; pushed, it goes back.
TEST_F(PhotoSlideshowTest, OnTheDrawersFirstScreenTheTopBackButtonOpensTheDrawer) {
    serveAction(kAction, galleries(2));
    auto screen = std::dynamic_pointer_cast<Slideshow>(context_->screenRegistry().create(kScreen));
    // The drawer needs the navigation controller as its centre, so the usual helper for showing a
    // screen isn't used and the window is built by hand.
    navigation_ = std::make_shared<platform::NavigationController>(screen);
    auto drawer = std::make_shared<platform::SideDrawerController>(
        navigation_, std::make_shared<platform::ViewController>());
    window_ = std::make_shared<platform::Window>();
    window_->setRootViewController(drawer);
    window_->makeKeyAndVisible();
    waitForReplies();
    const auto topBack = [](const Slideshow& gallery) {
        return platform::findViewsByKind(gallery.topMaskView(), "Button").front();
    };

    ASSERT_TRUE(platform::tap(*topBack(*screen)));
    EXPECT_EQ(drawer->openSide(), platform::DrawerSide::Left);

    // The drawer must be shut before the second tap. Otherwise the final check for no open side
    // couldn't tell going back from opening the menu.
    drawer->closeDrawer(false);
    auto pushed = std::dynamic_pointer_cast<Slideshow>(context_->screenRegistry().create(kScreen));
    navigation_->pushViewController(pushed, false);
    waitForReplies();
    ASSERT_TRUE(platform::tap(*topBack(*pushed)));
    clock().advance(platform::Duration(1));
    EXPECT_EQ(navigation_->topViewController(), screen.get());
    EXPECT_EQ(drawer->openSide(), platform::DrawerSide::None);
}

TEST_F(PhotoSlideshowTest, TheSlideshowWrapsFromTheLastPictureToTheFirst) {
    const auto screen = open(galleries(4));
    // Three steps from the first of four pictures reach the last, so the very first automatic step
    // has to wrap.
    for (int i = 0; i < 3; ++i) {
        tap(screen->next());
    }
    advance(1);
    tap(screen->play());
    EXPECT_TRUE(screen->play().isSelected());
    EXPECT_EQ(screen->play().titleForState(platform::ControlState::Selected), "暂停");

    // One step takes five seconds: index 3 goes to 0, and five more seconds lead to index 1.
    advance(5);
    EXPECT_EQ(screen->currentPage(), 0);
    EXPECT_EQ(screen->topTitleLabel().text(), "1/4 ");
    advance(5);
    EXPECT_EQ(screen->topTitleLabel().text(), "2/4 ");

    tap(screen->play());
    EXPECT_FALSE(screen->play().isSelected());
    // Long enough for two more steps. Had the timer kept running after the second press, the
    // counter would read "4/4 ".
    advance(10);
    EXPECT_EQ(screen->topTitleLabel().text(), "2/4 ");
}

// A reload starts the new pictures at the first, in the counter and in the pager alike.
TEST_F(PhotoSlideshowTest, AReloadShowsTheFirstPictureAgain) {
    const auto screen = open(galleries(3));
    // Moves away from the start first, otherwise a reload that kept the old position would pass
    // unnoticed.
    tap(screen->next());
    tap(screen->next());
    advance(1);
    screen->refreshHeaderViewWillRefreshData(screen->refreshHeaderView());
    waitForReplies();
    advance(1);
    EXPECT_EQ(screen->topTitleLabel().text(), "1/3 ");
    EXPECT_EQ(screen->photoGalleryDisplayView().contentScrollView().contentOffset().x, 0);
    EXPECT_FALSE(screen->previous().isEnabled());
    // One request from opening and one from the reload, so the pictures were really fetched again.
    EXPECT_EQ(requestsOf(kAction), 2U);
}

TEST_F(PhotoSlideshowTest, ATapFadesBothBarsOutAndIn) {
    const auto screen = open(galleries(2));
    // The same touch hides and shows, and both bars must move together, or one would stay over the
    // picture alone.
    screen->didTouch(screen->photoGalleryDisplayView());
    advance(1);
    EXPECT_EQ(screen->maskView().alpha(), 0);
    EXPECT_EQ(screen->topMaskView().alpha(), 0);
    screen->didTouch(screen->photoGalleryDisplayView());
    advance(1);
    EXPECT_EQ(screen->maskView().alpha(), 1);
    EXPECT_EQ(screen->topMaskView().alpha(), 1);
}

TEST_F(PhotoSlideshowTest, WithoutPicturesThePanelCoversTheScreenAndTheTitleStays) {
    const auto screen = open("[]");
    EXPECT_FALSE(screen->noDataView()->isHidden());
    EXPECT_TRUE(screen->maskView().isHidden());
    // With nothing to count, the top bar falls back to the title from the controller info instead
    // of showing a position such as "0/0".
    EXPECT_EQ(screen->topTitleLabel().text(), "相册");
    EXPECT_FALSE(screen->play().isEnabled());
}

// A failed load shows the last good list when the screen has none; with pictures on show it alerts.
TEST_F(PhotoSlideshowTest, AFailedLoadFallsBackToTheLastGoodList) {
    // The returned screen isn't needed. This load is there to leave a good list behind for the
    // next screen to fall back on.
    open(galleries(2));
    failAction(kAction);
    const auto offline = show();
    EXPECT_EQ(offline->dataSource().size(), 2U);
    // The fallback is silent, since the user does see pictures. The reload below fails with two
    // already on show, so it must keep them and say that it failed.
    EXPECT_EQ(visibleAlert(), nullptr);

    offline->refreshHeaderViewWillRefreshData(offline->refreshHeaderView());
    waitForReplies();
    EXPECT_EQ(offline->dataSource().size(), 2U);
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
}

}  // namespace
}  // namespace vorn::testing
