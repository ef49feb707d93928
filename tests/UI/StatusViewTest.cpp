/*
 * Checks a notice view that covers the key window, fades in with a message and leaves the window
 * after fading out. The view finds the key window by itself and is in it only while shown, so the
 * tests look at its superview as well as its alpha. Its own alpha takes the target value at once
 * and the presented alpha follows the clock. Notices given a delay dismiss themselves, which the
 * tests follow by advancing the clock in steps.
 */
#include "Classes/Widgets/VornStatusView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewDump.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn {
namespace {

using platform::Rect;

class StatusViewTest : public testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        screen_ = std::make_shared<platform::ViewController>();
        window_ = showInKeyWindow(screen_);
    }
    // The notice has to be a direct child of the window, not of the screen's view, in order to lie
    // over the whole screen.
    bool inWindow(const VornStatusView& toast) const { return toast.superview() == window_.get(); }

    std::shared_ptr<platform::ViewController> screen_;
    std::shared_ptr<platform::Window> window_;
};

TEST_F(StatusViewTest, CoversTheKeyWindowWithThePictureAndTextInTheMiddle) {
    auto toast = std::make_shared<VornStatusView>(Rect());
    EXPECT_EQ(toast->frame(), Rect(0, 0, 320, 480));
    // The picture is centred and rounded to whole points: (320 - 117) / 2 = 101.5 becomes 102, and
    // (480 - 117) / 2 = 181.5 becomes 182. The label's left edge follows the same way, from 111.5
    // to 112.
    EXPECT_EQ(toast->pictureView().frame(), Rect(102, 182, 117, 117));
    EXPECT_EQ(toast->msgLabel().frame(), Rect(112, 257, 97, 50));
    EXPECT_EQ(toast->alpha(), 0);

    // A long message shrinks down to 8 points on its one line, then is cut.
    toast->msgLabel().setText("Added to the cart");  // 17 characters: 8.5 em
    // At 11 points the text is 8.5 x 11 = 93.5 wide and fits the label's 97, while 12 points would
    // need 102. Forty characters would take 160 even at 8 points, so that text stays at the
    // smallest size and is cut.
    EXPECT_EQ(toast->msgLabel().displayedFont().pointSize(), 11);
    toast->msgLabel().setText(std::string(40, 'x'));
    EXPECT_EQ(toast->msgLabel().displayedFont().pointSize(), 8);
    EXPECT_TRUE(toast->msgLabel().displayedLines().front().ends_with("..."));
}

// The fade ends exactly on its values wherever the clock started, near zero or after years of uptime.
class StatusViewFadeTest : public StatusViewTest,
                           public ::testing::WithParamInterface<std::chrono::nanoseconds> {
  protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which builds the fixture and shows the window on
        // the clock that starts here.
        clockOrigin_ = platform::TimePoint(GetParam());
        StatusViewTest::SetUp();
    }
};

TEST_P(StatusViewFadeTest, FadesInSwallowsTouchesAndLeavesTheWindowWhenFadedOut) {
    auto button = std::make_shared<platform::Button>(Rect(0, 0, 320, 480));
    int taps = 0;
    button->addTarget(this, platform::ControlEvent::TouchUpInside, [&](platform::Control&) { ++taps; });
    screen_->view()->addSubview(button);
    auto toast = std::make_shared<VornStatusView>();
    EXPECT_FALSE(inWindow(*toast));  // a hidden toast is not in the window

    toast->showWithStatus("已收藏");
    EXPECT_TRUE(inWindow(*toast));
    EXPECT_EQ(toast->presentedAlpha(), 0);
    advance(0.1);
    // Compared for exact equality, not within a tolerance: 0.1 is half of the 0.2 second fade,
    // whatever the clock's origin.
    EXPECT_EQ(toast->presentedAlpha(), 0.5);
    advance(0.1);
    EXPECT_EQ(toast->presentedAlpha(), 1);
    // The button fills the screen, but the notice lies over it and takes the touch. After the
    // dismissal the same tap goes through.
    EXPECT_FALSE(platform::tap(*button));
    EXPECT_EQ(taps, 0);
    EXPECT_NE(platform::dumpKeyWindow().find("\"已收藏\""), std::string::npos);

    toast->dismiss();
    advance(0.25);
    EXPECT_FALSE(inWindow(*toast));
    EXPECT_TRUE(platform::tap(*button));
    EXPECT_EQ(taps, 1);
}

constexpr std::chrono::nanoseconds kYear = std::chrono::hours(24 * 365);
// A double holding seconds after 50 years is only good to about a quarter of a microsecond, so a
// fade worked out from absolute times would miss 0.5. 280 years is about 8.83e18 nanoseconds, just
// under the signed 64-bit limit of about 9.22e18. The count makes each test's name unique.
INSTANTIATE_TEST_SUITE_P(ClockOrigins, StatusViewFadeTest,
                         ::testing::Values(std::chrono::nanoseconds(0), std::chrono::nanoseconds(1),
                                           std::chrono::nanoseconds(1'234'567'890'123), kYear,
                                           kYear + std::chrono::nanoseconds(100'000'001), 50 * kYear,
                                           280 * kYear),
                         [](const auto& origin) { return std::to_string(origin.param.count()) + "ns"; });

TEST_F(StatusViewTest, ASecondTimedNoticeRestartsTheCountdown) {
    auto toast = std::make_shared<VornStatusView>();
    toast->showWithStatus("first", 1.0);
    advance(0.5);
    // The first notice would end at 1.0 and the second ends at 0.5 + 1.0 = 1.5. The checks fall at
    // 1.25, where only the old delay has passed, at 1.5, where the fade out begins, and at 1.75,
    // where it is over.
    toast->showWithStatus("second", 1.0);
    advance(0.75);  // past the first notice's delay
    EXPECT_TRUE(inWindow(*toast));
    EXPECT_EQ(toast->alpha(), 1);
    EXPECT_EQ(toast->msgLabel().text(), "second");
    advance(0.25);  // the second delay is over: fading out
    EXPECT_EQ(toast->alpha(), 0);
    advance(0.25);
    EXPECT_FALSE(inWindow(*toast));
}

TEST_F(StatusViewTest, DismissingAHiddenToastChangesNothingVisible) {
    auto toast = std::make_shared<VornStatusView>();
    const std::string before = platform::dumpKeyWindow();
    // A dismissal without a notice on show must not put the view into the window just to fade it
    // out. The dump of the whole window has to stay the same, even after the time of a fade.
    toast->dismiss();
    advance(0.25);
    EXPECT_EQ(platform::dumpKeyWindow(), before);
    EXPECT_FALSE(inWindow(*toast));
}

TEST_F(StatusViewTest, AToastWhoseScreenIsGoneDoesNotStayInTheWindow) {
    std::weak_ptr<VornStatusView> weakToast;
    {
        auto toast = std::make_shared<VornStatusView>();
        weakToast = toast;
        toast->showWithStatus("done", 0.5);
    }
    // Shown, the window holds it until it has faded out; then nothing does.
    EXPECT_FALSE(weakToast.expired());
    // The first advance reaches the end of the delay and starts the fade, the second lets it
    // finish. The local pointer is long gone, so the view can expire only if neither the window
    // nor the timer still holds it.
    advance(0.5);
    advance(0.25);
    EXPECT_TRUE(weakToast.expired());
    EXPECT_TRUE(platform::findViewsByKind(*window_, "VornStatusView").empty());
}

TEST_F(StatusViewTest, AToastMadeBeforeTheWindowStillCoversIt) {
    // Drops the key window that SetUp made, so the notice is created with no window to measure. It
    // has to take its size and parent when it is shown.
    platform::Application::shared().reset();
    auto toast = std::make_shared<VornStatusView>();
    auto wide = std::make_shared<platform::Window>(Rect(0, 0, 400, 600));
    wide->makeKeyAndVisible();
    toast->showWithStatus("hello");
    EXPECT_EQ(toast->superview(), wide.get());
    EXPECT_EQ(toast->frame(), Rect(0, 0, 400, 600));
    // Laid out again for the larger window: (400 - 117) / 2 = 141.5 gives 142, and (600 - 117) / 2
    // = 241.5 gives 242.
    EXPECT_EQ(toast->pictureView().frame(), Rect(142, 242, 117, 117));
}

}  // namespace
}  // namespace vorn
