/*
 * Checks the splash view, which shows pictures from a server as pages in a scroll view and tells a
 * delegate when it starts and finishes disappearing. setDataSource() builds the pages and begins
 * loading, show() starts the paging, and a timer step or a tap moves on until the view dismisses
 * itself. Two kinds of time are at work: the tests advance a clock by hand for intervals and
 * animations, and run the main run loop for replies from the test server. Tests that time the
 * paging therefore wait for the pictures before they call show().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/Shell/VornSplashView.h"
#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"
#include "tests/Support/TempFolder.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {
namespace {

using platform::Dictionary;
using platform::Duration;

// The width of the window and so of one page: page n rests at offset n * 320, the third one at
// 640.
constexpr double kWidth = 320;

// Keeps the two callbacks in the order they come, so a test can tell a dismissal that has begun
// ("will") from one that is over ("did"), and sees a repeated one as an extra entry.
class RecordingDelegate : public VornSplashViewDelegate {
  public:
    void splashViewWillDisappear(VornSplashView&) override { events.push_back("will"); }
    void splashViewDidDisappear(VornSplashView&) override { events.push_back("did"); }
    std::vector<std::string> events;
};

// Opened in binary mode so that no byte of the picture is changed on reading. A file that cannot
// be opened gives an empty string here, not an error.
std::string pictureBytes() {
    std::ifstream in(sourcePath("examples/demo/app/projectinfo.bundle/www/splash/splash1.png"),
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SplashViewTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        // The engine is shared by the whole process, so it is renewed before each test to keep one
        // test's loading out of the next.
        VornImageEngine::resetSharedEngine();
        server.serve("/ok.png", pictureBytes(), "image/png");
        window = std::make_shared<platform::Window>(platform::Rect(0, 0, kWidth, 480));
        splash = std::make_shared<VornSplashView>(window->bounds());
        splash->setDelegate(delegate);
        window->addSubview(splash);
    }

    // Turns each path into a record with the full address on the test server. An empty path gives
    // a record without "pictureURL", which stands for a page that has no address.
    Dictionary records(const std::vector<std::string>& paths) {
        Dictionary list = Dictionary::array();
        for (const std::string& path : paths) {
            list.push_back(path.empty() ? Dictionary::object()
                                        : Dictionary{{"pictureURL", server.url(path)}});
        }
        return list;
    }

    // Keeps the main run loop turning so that replies can come in, and gives false if the
    // condition is not met, so callers have to check the result.
    bool waitFor(const std::function<bool()>& condition) {
        return platform::RunLoop::main().runUntil(condition);
    }
    // True for an empty list of pages as well, so it says something only after setDataSource() has
    // built them.
    bool allPicturesShown() const {
        return std::ranges::all_of(splash->imageViews(),
                                   [](const auto& view) { return view->image() != nullptr; });
    }
    double offset() const { return splash->contentScrollView().contentOffset().x; }

    // Declared first and so destroyed last: the server is still there while the views that load
    // from it go away.
    TestHttpServer server;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<VornSplashView> splash;
};

TEST_F(SplashViewTest, PagesByItsIntervalAndEndsOneIntervalAfterTheLastPage) {
    splash->setAnimationInterval(2);
    splash->setDataSource(records({"/ok.png", "/ok.png", "/ok.png"}));
    ASSERT_TRUE(waitFor([&] { return allPicturesShown(); }));
    EXPECT_EQ(splash->contentScrollView().contentSize().width, 3 * kWidth);
    splash->show();

    // Each page turn is an animated scroll: look once it has landed.
    const double turn = platform::ScrollView::kScrollAnimationSeconds;
    // Puts every later look just behind a timer step. With an interval of 2 the steps fall at 2, 4
    // and 6 seconds, and the looks at those times plus one scroll animation. The first step keeps
    // page 0, the second lands on 320 and the third on 640, which is why three offsets are
    // expected and the first is 0.
    clock().advance(Duration(turn));
    const double expected[] = {0, kWidth, 2 * kWidth};
    for (const double page : expected) {
        clock().advance(Duration(2));
        EXPECT_EQ(offset(), page);
    }
    EXPECT_FALSE(splash->isPlaying());
    // Takes the clock from 6 plus the animation to 7.99 seconds. The last page came at 6, so its
    // interval ends at 8, and the 0.01 that follows is what starts the dismissal.
    clock().advance(Duration(1.99 - turn));
    EXPECT_TRUE(delegate->events.empty());
    clock().advance(Duration(0.01));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"will"}));
    clock().advance(Duration(VornSplashView::kDismissSeconds));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"will", "did"}));
    EXPECT_EQ(splash->alpha(), 0);
    EXPECT_EQ(splash->transform(), platform::Transform::identity());
    EXPECT_EQ(splash->superview(), window.get());  // left in place, transparent
    // Out of sight, it holds no picture; shown again, it loads them again.
    EXPECT_TRUE(std::ranges::none_of(splash->imageViews(),
                                     [](const auto& view) { return view->image() != nullptr; }));
    // The view kept its place on the last page, so it is the third picture that is waited for, not
    // the first.
    splash->show();
    EXPECT_TRUE(
        waitFor([&] { return splash->imageViews()[2]->image() != nullptr; }));  // the page it stayed on
}

TEST_F(SplashViewTest, AnIntervalBeyondReasonPagesAtTheLongestOneInsteadOfEndingAtOnce) {
    splash->setAnimationInterval(1e10);
    splash->setDataSource(records({"/ok.png", "/ok.png"}));
    ASSERT_TRUE(waitFor([&] { return allPicturesShown(); }));
    splash->show();
    // With L as the longest interval, the clock stands at L - 1 here and at 3L - 1 after the next
    // advance. The step at L keeps the first page, the one at 2L turns to the second, and the end
    // at 3L has not been reached.
    clock().advance(Duration(VornSplashView::kLongestInterval - 1));
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_EQ(offset(), 0);
    clock().advance(Duration(2 * VornSplashView::kLongestInterval));
    EXPECT_EQ(offset(), kWidth);
}

TEST_F(SplashViewTest, WithoutAnIntervalItWaitsForTheLastPageToBeTapped) {
    splash->setDataSource(records({"/ok.png", "/ok.png", "/ok.png"}));
    splash->show();
    // A full minute passes without a page turn: with no interval set, time alone does not move the
    // show on.
    clock().advance(Duration(60));
    EXPECT_EQ(offset(), 0);
    ASSERT_TRUE(platform::tap(*splash->buttons()[0]));
    clock().advance(Duration(platform::ScrollView::kScrollAnimationSeconds));
    EXPECT_EQ(offset(), kWidth);
    EXPECT_TRUE(delegate->events.empty());
    // Jumps to the last page without tapping through the second, so the tap that follows goes to
    // the button of the page in sight and begins the dismissal at once.
    splash->contentScrollView().setContentOffset({2 * kWidth, 0});
    ASSERT_TRUE(platform::tap(*splash->buttons()[2]));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"will"}));
}

// A finger in the middle of the window taps whichever page is in sight, whatever the timer has counted:
// each tap shows the next picture, never a page beyond the last, and the tap on the last ends the show.
TEST_F(SplashViewTest, ATapAfterATimerStepShowsTheNextPictureAndOnTheLastEndsTheShow) {
    const platform::Point middle{kWidth / 2, 240};
    const Duration turn(platform::ScrollView::kScrollAnimationSeconds);
    splash->setAnimationInterval(3);
    splash->setDataSource(records({"/ok.png", "/ok.png", "/ok.png"}));
    ASSERT_TRUE(waitFor([&] { return allPicturesShown(); }));
    splash->show();
    clock().advance(Duration(3.5));  // the first step keeps the first page
    ASSERT_EQ(offset(), 0);

    ASSERT_TRUE(platform::tapAt(*window, middle));
    clock().advance(turn);
    EXPECT_EQ(offset(), kWidth);
    EXPECT_EQ(splash->currentPage(), 1);
    // The page tapped to has its whole interval; the timer goes on from it to the last page.
    clock().advance(Duration(2.9) - turn);
    // The tap came at 3.5 seconds and the clock now stands at 6.4. A timer still keeping its old
    // beat would have turned the page at 6; counted from the tap, the step is due at 6.5, which
    // the next advance passes.
    EXPECT_EQ(offset(), kWidth);
    clock().advance(Duration(0.1) + turn);
    EXPECT_EQ(offset(), 2 * kWidth);

    ASSERT_TRUE(platform::tapAt(*window, middle));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"will"}));
}

// Tapped to the last page, the show ends as the timer ends it: that page has its interval, then the view
// goes.
TEST_F(SplashViewTest, TappedToTheLastPageTheShowEndsOneIntervalLater) {
    splash->setAnimationInterval(3);
    splash->setDataSource(records({"/ok.png", "/ok.png"}));
    ASSERT_TRUE(waitFor([&] { return allPicturesShown(); }));
    splash->show();
    clock().advance(Duration(3.5));
    ASSERT_TRUE(platform::tapAt(*window, {kWidth / 2, 240}));
    // The tap at 3.5 seconds brought the last page, whose interval of 3 ends at 6.5. At 6.49 the
    // view no longer counts as playing, yet the delegate has heard nothing.
    clock().advance(Duration(2.99));
    EXPECT_EQ(offset(), kWidth);
    EXPECT_FALSE(splash->isPlaying());
    EXPECT_TRUE(delegate->events.empty());
    clock().advance(Duration(0.01));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"will"}));
}

// Neither path is served and the middle page has no address, so all three pages count as failed.
// The clock is not advanced, so the end comes from the failures and not from a timer.
TEST_F(SplashViewTest, EndsWhenEveryPictureFailedCountingPagesWithoutAnAddress) {
    splash->setDataSource(records({"/missing.png", "", "/missing.png"}));
    splash->show();
    ASSERT_TRUE(waitFor([&] { return !delegate->events.empty(); }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"will"}));
    EXPECT_TRUE(std::ranges::none_of(splash->activityIndicators(),
                                     [](const auto& spinner) { return spinner->isAnimating(); }));
}

TEST_F(SplashViewTest, OnePictureLoadingKeepsTheShowGoing) {
    splash->setDataSource(records({"/missing.png", "/ok.png"}));
    splash->show();
    ASSERT_TRUE(waitFor([&] {
        return std::ranges::none_of(splash->activityIndicators(),
                                    [](const auto& spinner) { return spinner->isAnimating(); });
    }));
    EXPECT_NE(splash->imageViews()[1]->image(), nullptr);
    // Gives a dismissal that might have been queued by the failed picture a turn to happen, so
    // that the empty list of events means something.
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(delegate->events.empty());
}

// A photo is megabytes: the pages ahead are fetched only once the shown page's picture came, so a
// start-up carries one splash picture, not three.
TEST_F(SplashViewTest, PicturesFromTheServerAreFetchedOneAfterAnotherInPageOrder) {
    // Each page gets a path of its own, so requests can be counted per page; three pages sharing
    // one address could not show the order.
    server.serve("/second.png", pictureBytes(), "image/png");
    server.serve("/third.png", pictureBytes(), "image/png");
    splash->setDataSource(records({"/ok.png", "/second.png", "/third.png"}));
    const auto& spinners = splash->activityIndicators();
    // Read right after setDataSource(), before the run loop has turned: a spinner turns only on
    // the page being fetched, so the other two at rest show that their pictures have not been
    // asked for.
    EXPECT_TRUE(spinners[0]->isAnimating());
    EXPECT_FALSE(spinners[1]->isAnimating());
    EXPECT_FALSE(spinners[2]->isAnimating());
    ASSERT_TRUE(waitFor([&] { return allPicturesShown(); }));
    for (const std::string path : {"/ok.png", "/second.png", "/third.png"}) {
        EXPECT_EQ(server.requestsFor(path).size(), 1U) << path;
    }
}

// Kept once, in the local cache: a photo of megabytes is not written to the engine's response cache too.
TEST_F(SplashViewTest, AFetchedPictureIsCachedOnceAndACachedOneNeedsNoRequest) {
    splash->setDataSource(records({"/ok.png"}));
    ASSERT_TRUE(waitFor([&] { return allPicturesShown(); }));
    EXPECT_TRUE(VornLocalManager::sharedManager().imageExists(server.url("/ok.png")));
    const std::filesystem::path engineCache =
        std::filesystem::path(platform::FileManager::defaultManager().cachesDirectory()) / "HttpEngineCache";
    // The folder need not exist at all, which is as good a result as one without ".body" files;
    // iterating over a folder that is not there would throw.
    if (std::filesystem::exists(engineCache)) {
        for (const auto& entry : std::filesystem::directory_iterator(engineCache)) {
            EXPECT_NE(entry.path().extension(), ".body") << entry.path();
        }
    }
    EXPECT_EQ(server.requestsFor("/ok.png").size(), 1U);

    // A new view with the same address finds the picture in the local cache. The run loop does not
    // turn between setDataSource() and the check, so the picture has to be set within that call,
    // and the request count stays at 1.
    auto second = std::make_shared<VornSplashView>(window->bounds());
    second->setDataSource(records({"/ok.png"}));
    EXPECT_NE(second->imageViews()[0]->image(), nullptr);  // at once, from the cache
    EXPECT_EQ(server.requestsFor("/ok.png").size(), 1U);
}

TEST_F(SplashViewTest, ANewListOfTheSameLengthReusesThePagesAndAnotherLengthRebuildsThem) {
    splash->setDataSource(records({"/ok.png", "/ok.png"}));
    // Kept for comparison: a list of the same length must leave this very view in place, while one
    // more page must replace it.
    const auto firstPage = splash->imageViews()[0];
    splash->setDataSource(records({"/ok.png", "/ok.png"}));
    EXPECT_EQ(splash->imageViews()[0], firstPage);
    EXPECT_EQ(splash->contentScrollView().subviews().size(), 6U);  // picture, button and spinner per page

    splash->setDataSource(records({"/ok.png", "/ok.png", "/ok.png"}));
    EXPECT_NE(splash->imageViews()[0], firstPage);
    EXPECT_EQ(splash->imageViews().size(), 3U);
    EXPECT_EQ(splash->contentScrollView().subviews().size(), 9U);
    // Buttons are tagged in page order from kFirstButtonTag, so the rebuilt third page carries
    // that number plus 2.
    EXPECT_EQ(splash->buttons()[2]->tag(), VornSplashView::kFirstButtonTag + 2);
}

// With one page and an interval of 1, the step at 1 second makes the timer's dismissal due at 2.
// The tap starts one straight away, and the clock then runs to 4, past both. One "will" and one
// "did" show that the later dismissal was not told to the delegate again.
TEST_F(SplashViewTest, ASecondDismissalWhileTheTimersOneIsPendingDoesNoHarm) {
    splash->setAnimationInterval(1);
    splash->setDataSource(records({"/ok.png"}));
    splash->show();
    clock().advance(Duration(1));  // the last page: dismissal due one interval later
    ASSERT_TRUE(platform::tap(*splash->buttons()[0]));
    clock().advance(Duration(3));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"will", "did"}));
}

}  // namespace
}  // namespace vorn::testing
