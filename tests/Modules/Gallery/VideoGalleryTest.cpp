/*
 * Tests a list that shows videos in pairs and the player it presents over itself. A test serves a
 * reply for kAction, opens the list with open(), and calls cell1DidSelected() or
 * cell2DidSelected() on a row's cell to choose one of its halves. After the clock has moved on,
 * presentedPlayer() looks for the player, whose load state, playback and full screen the test then
 * drives by hand. The simulated device is one shared object, so the fixture resets it before and
 * after a test to keep a rotation from reaching the next one.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Gallery/VideoAddress.h"
#include "Classes/Modules/Gallery/Video_GalleryLayout1DetailViewController.h"
#include "Classes/Modules/Gallery/Video_GalleryLayout1ViewController.h"
#include "Classes/Modules/LinkWeb/QuoncLink_Web_Info_TabLayout1ViewController.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Platform/UI/Device.h"
#include "tests/Modules/ServedScreenTest.h"

namespace vorn::testing {
namespace {

constexpr const char* kAction = Video_GalleryLayout1ViewController::kAction;
using Player = Video_GalleryLayout1DetailViewController;

class VideoGalleryTest : public ServedScreenTest {
  protected:
    void SetUp() override {
        ServedScreenTest::SetUp();
        platform::Device::currentDevice().reset();
    }
    void TearDown() override {
        platform::Device::currentDevice().reset();
        ServedScreenTest::TearDown();
    }
    // Adds the failure message to the texts of the base fixture; the failed playback test expects
    // exactly this wording in its alert.
    Dictionary languageTexts() const override {
        Dictionary texts = ServedScreenTest::languageTexts();
        texts["VIDEO_FAIL_PLAY"] = "视频播放失败";
        return texts;
    }

    // Gives a JSON list of `count` records titled 视频1, 视频2 and so on, which share one address. The
    // default address has no scheme.
    static std::string videos(int count, const std::string& address = "v.example.com/a.mp4") {
        Dictionary list = Dictionary::array();
        for (int i = 1; i <= count; ++i) {
            list.push_back(
                {{"title", "视频" + std::to_string(i)}, {"picture1", "thumb.png"}, {"video", address}});
        }
        return list.dump();
    }
    // TabId is what the request carries as customizeTabId. The replies are waited for here, so a
    // caller can look at dataSource() straight away.
    std::shared_ptr<Video_GalleryLayout1ViewController> open() {
        auto list = showScreen<Video_GalleryLayout1ViewController>(
            "Video_GalleryLayout1ViewController", [](Video_GalleryLayout1ViewController& s) {
                s.setControllerInfo({{"TabId", "1012"}, {"Title", "视频"}});
            });
        waitForReplies();
        return list;
    }
    static PairedItemsCell& cellAt(Video_GalleryLayout1ViewController& list, int row) {
        auto cell = list.dataTableView()->dataTableView().cellForRow({0, row});
        EXPECT_NE(cell, nullptr);
        // The cast to a reference throws std::bad_cast for a cell of another kind, which fails the
        // test on the spot.
        return dynamic_cast<PairedItemsCell&>(*cell);
    }
    // The player presented over the list, if any.
    Player* presentedPlayer() const {
        // The player sits inside a navigation controller of its own, so two steps are needed. A
        // dynamic_cast of a null pointer is null again, so with nothing presented the result is
        // nullptr.
        auto* stack =
            dynamic_cast<VornUINavigationViewController*>(navigation_->presentedViewController().get());
        return stack ? dynamic_cast<Player*>(stack->topViewController()) : nullptr;
    }
};

TEST_F(VideoGalleryTest, PairsTheVideosTwoToARowAndAnOddLastOneStandsAlone) {
    // Five videos fill the rows (1, 2), (3, 4) and (5, none), which makes three rows with the last
    // one half empty.
    serveAction(kAction, videos(5));
    const auto list = open();
    ASSERT_EQ(list->dataSource().size(), 3U);
    EXPECT_EQ(server_.requestsFor(pathOf(kAction))[0].queryValue("customizeTabId"), "1012");

    PairedItemsCell& last = cellAt(*list, 2);
    EXPECT_EQ(last.label(0).text(), "视频5");
    EXPECT_FALSE(last.itemView(0).isHidden());
    EXPECT_FALSE(last.playView(0)->isHidden());
    EXPECT_TRUE(last.itemView(1).isHidden());
    EXPECT_TRUE(last.playView(1)->isHidden());
    EXPECT_EQ(cellAt(*list, 0).label(1).text(), "视频2");

    // The handler is called directly, because the half it belongs to is hidden; it must find no
    // video there and present nothing.
    last.cell2DidSelected();  // the hidden half
    settle();
    EXPECT_EQ(presentedPlayer(), nullptr);
}

TEST_F(VideoGalleryTest, PlaysTheChosenVideoFromItsCorrectedAddress) {
    struct Case {
        const char* stored;
        const char* played;
    };
    for (const Case& c :
         {Case{"v.example.com/a.mp4", "http://v.example.com/a.mp4"},
          Case{"http://v.example.com/a.mp4", "http://v.example.com/a.mp4"},
          Case{"https://v.example.com/a.mp4", "https://v.example.com/a.mp4"},
          Case{"HTTPS://v.example.com/a.mp4", "HTTPS://v.example.com/a.mp4"},
          Case{"HTTP://v.example.com/a.mp4", "HTTP://v.example.com/a.mp4"},
          Case{"cdn.example.com/?from=http://a", "http://cdn.example.com/?from=http://a"},
          Case{"file:///a.mp4?http://a", "http://file:///a.mp4?http://a"}, Case{"  ", "  "}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(playableVideoAddress(c.stored), c.played);
    }

    serveAction(kAction, videos(2, "v.example.com/b.mp4"));
    const auto list = open();
    // The second half of row 0 is the second video, so the record handed on must be 视频2.
    cellAt(*list, 0).cell2DidSelected();
    advance(1);
    Player* player = presentedPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->player()->contentURL(), "http://v.example.com/b.mp4");
    // The player carries the title given to the list in open(); the video's own title is found in
    // dataInfo().
    EXPECT_EQ(player->title(), "视频");
    EXPECT_EQ(platform::stringForKey(player->dataInfo(), "title"), "视频2");
    // Nothing plays by itself: the player stays stopped and its loading sign turns until the load
    // state becomes Playable.
    EXPECT_FALSE(player->player()->shouldAutoplay());
    EXPECT_EQ(player->player()->playbackState(), platform::MoviePlaybackState::Stopped);
    EXPECT_TRUE(player->loadingView().isAnimating());
    player->player()->reportLoadState(platform::MovieLoadState::Playable);
    EXPECT_FALSE(player->loadingView().isAnimating());
}

TEST_F(VideoGalleryTest, TheDeviceInLandscapePutsThePlayerInFullScreen) {
    serveAction(kAction, videos(1));
    const auto list = open();
    cellAt(*list, 0).cell1DidSelected();
    advance(1);
    Player* player = presentedPlayer();
    ASSERT_NE(player, nullptr);

    const platform::View& picture = *player->player()->view();
    // A copy, not a reference, so it still holds the embedded frame after full screen has changed
    // the picture's own.
    const platform::Rect embedded = picture.frame();
    // Hidden beforehand so that the check after the turn back to portrait proves that leaving full
    // screen shows the status bar.
    platform::Application::shared().setStatusBarHidden(true);
    EXPECT_TRUE(platform::Device::currentDevice().rotate(platform::DeviceOrientation::LandscapeLeft));
    EXPECT_TRUE(player->player()->isFullscreen());
    // Full screen moves the picture out of the player's view into the window; portrait has to put
    // it back under the same parent with the same frame.
    EXPECT_EQ(picture.superview(), window_.get());
    EXPECT_EQ(picture.frame(), window_->bounds());
    EXPECT_TRUE(platform::Device::currentDevice().rotate(platform::DeviceOrientation::Portrait));
    EXPECT_FALSE(player->player()->isFullscreen());
    EXPECT_EQ(picture.superview(), player->view().get());
    EXPECT_EQ(picture.frame(), embedded);
    EXPECT_FALSE(platform::Application::shared().isStatusBarHidden());
    // The question about the interface orientation has the same effect as turning the device: a
    // landscape answer puts the player in full screen, though the device last reported portrait.
    EXPECT_TRUE(
        player->shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation::LandscapeRight));
    EXPECT_TRUE(player->player()->isFullscreen());
}

// A playback that fails says so and the answer closes the player; one that ends well says nothing.
TEST_F(VideoGalleryTest, AFailedPlaybackIsReportedAndClosesThePlayer) {
    serveAction(kAction, videos(1));
    const auto list = open();
    // The playback that ends well comes first and is closed by hand, so the failing one also shows
    // that the list can open a second player.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        cellAt(*list, 0).cell1DidSelected();
        advance(1);
        Player* player = presentedPlayer();
        ASSERT_NE(player, nullptr);
        player->player()->view()->playButton().sendActions(platform::ControlEvent::TouchUpInside);
        EXPECT_EQ(player->player()->playbackState(), platform::MoviePlaybackState::Playing);
        if (fails) {
            // In landscape the picture hangs in the window and not in the player's view, so
            // closing the player has to take it away from there as well.
            platform::Device::currentDevice().rotate(platform::DeviceOrientation::LandscapeLeft);
            player->player()->failPlayback("network lost");
        } else {
            player->player()->finishPlayback();
        }
        if (!fails) {
            EXPECT_EQ(visibleAlert(), nullptr);
            // A playback that ends well leaves the player open. It is dismissed here so that the
            // next round starts from the bare list.
            navigation_->dismissViewController(false);
            settle();
            continue;
        }
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), "视频播放失败");
        EXPECT_TRUE(visibleAlert()->tapButton("确定"));
        advance(1);
        EXPECT_EQ(presentedPlayer(), nullptr);
        EXPECT_TRUE(platform::findViewsByKind(*window_, "MoviePlayerView").empty());  // nor its full screen
    }
}

TEST_F(VideoGalleryTest, AFailedLoadShowsTheLastGoodListOrAlerts) {
    failAction(kAction);
    open();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");

    // This good load leaves the copy that the failed load after it falls back on; its three videos
    // make the two rows expected.
    serveAction(kAction, videos(3));
    open();
    failAction(kAction);
    const auto offline = open();
    EXPECT_EQ(offline->dataSource().size(), 2U);
    EXPECT_EQ(visibleAlert(), nullptr);
}

// A list widget that outlives its screen (a queued reload, a cell still on its way) asks nothing of it.
TEST_F(VideoGalleryTest, TheVideoAndLinkListsLetTheirWidgetGoWhenTheyGo) {
    // The screen is taken by value from a temporary, and it is put in no window or navigation
    // controller. The parameter is then the last owner, and reset() destroys the screen while
    // `widget` lives on.
    const auto widgetLeftBy = [this](auto screen) {
        screen->setControllerInfo({{"TabId", "1012"}});
        screen->view();
        waitForReplies();
        EXPECT_NE(screen->dataTableView()->delegate(), nullptr);
        auto widget = screen->dataTableView();
        const std::weak_ptr<platform::ViewController> gone = screen;
        screen.reset();
        EXPECT_TRUE(gone.expired());
        return widget;
    };
    EXPECT_EQ(widgetLeftBy(std::make_shared<Video_GalleryLayout1ViewController>())->delegate(), nullptr);
    EXPECT_EQ(widgetLeftBy(std::make_shared<QuoncLink_Web_Info_TabLayout1ViewController>())->delegate(),
              nullptr);
    // Runs what is still queued, now that both screens are gone.
    waitForReplies();
}

}  // namespace
}  // namespace vorn::testing
