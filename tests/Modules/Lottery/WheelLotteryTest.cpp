/*
 * Checks a prize wheel, first as a view on its own and then as part of its lottery screen with a
 * simulated server. Pressing the button only tells the delegate that a start is wanted; the turn
 * begins when a draw naming one of the prizes is handed to the wheel, and the delegate hears the
 * segment's index when the turn is over. On the screen, the press requests the draw, and the play
 * ends in an alert or a claim dialog. Time is a simulated clock, so a turn finishes only after the
 * test advances it and lets waiting work run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Classes/Modules/Lottery/CustomCircleView.h"
#include "Classes/Modules/Lottery/LotteryDraw.h"
#include "Classes/Modules/Lottery/Roulette_LotteryLayout1ViewController.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/Lottery/LotteryTest.h"

namespace vorn::testing {
namespace {

using namespace std::chrono_literals;
using Wheel = Roulette_LotteryLayout1ViewController;

// The order fixes the segments, index 0 to 2. The second id is a number while the others are text,
// so a drawn id of "2" matches only if ids are compared as text.
const Dictionary kPrizes = {{{"id", "p1"}, {"name", "茶具"}, {"win", true}},
                            {{"id", 2}, {"name", "谢谢参与"}, {"win", false}},
                            {{"id", "p3"}, {"name", "茶叶"}, {"win", true}}};

Dictionary activity(int reason, int attendTimes) {
    Dictionary record = {{"id", "a1"},
                         {"attendTimes", attendTimes},
                         {"drawPrizes", kPrizes},
                         {"prizeInstruction", "<p>奖品</p>"},
                         {"drawInstruction", "<p>规则</p>"},
                         {"prompt", ""}};
    // Reason 0 leaves the field out, to try a record that carries no state.
    if (reason != 0) {
        record["reason"] = reason;
    }
    return record;
}

// Builds a draw reply. Whether the play was won and the allowance come with the reply itself, the
// allowance nested under drawActivity, so a test can make the win differ from what the prize list
// says.
Dictionary draw(const std::string& prizeId, bool win, int attendTimes) {
    return {{"id", prizeId}, {"win", win}, {"drawActivity", {{"attendTimes", attendTimes}}}};
}

// Acts as the wheel's delegate and keeps the reported segments in order, so a missing report and a
// doubled one would both fail a comparison.
class WheelTest : public EnvironmentTest, public CustomCircleViewDelegate {
  protected:
    void customCircleViewStartRotation() override { ++starts_; }
    void customCircleViewFinishRotation(int index) override { finished_.push_back(index); }
    int starts_ = 0;
    std::vector<int> finished_;
};

TEST_F(WheelTest, ThreePrizesMakeSegmentsOf120DegreesLabelledInTheirMiddles) {
    CustomCircleView wheel({20, 20, 280, 280}, kPrizes, nullptr, nullptr);
    EXPECT_EQ(wheel.fNumberOfSegments(), 3);
    EXPECT_DOUBLE_EQ(wheel.perSectionDegrees(), 120);
    // Three prizes share 360 degrees, so a segment is 120 wide and the middles lie at 60, 180 and
    // 300.
    const double middles[] = {60, 180, 300};
    for (int i = 0; i < 3; ++i) {
        const platform::Label& label = *wheel.segmentLabels()[static_cast<std::size_t>(i)];
        const double angle = middles[i] * std::numbers::pi / 180;
        EXPECT_EQ(label.text(), platform::stringForKey(kPrizes[static_cast<std::size_t>(i)], "name"));
        // Angles run clockwise from the top around the centre at (140, 140), with the labels 110
        // out. At 60 degrees that gives about 235.3 across and 85 down.
        EXPECT_NEAR(label.center().x, 140 + 110 * std::sin(angle), 1e-9) << i;
        EXPECT_NEAR(label.center().y, 140 - 110 * std::cos(angle), 1e-9) << i;
        // A label is turned by its segment's middle, and turning the wheel back by the same angle
        // brings it under the pointer, hence the minus sign.
        EXPECT_NEAR(CustomCircleView::pointerDegrees(-label.transform().rotationAngle()), middles[i], 1e-6);
        // The labels sit on the image that turns, so they move with it.
        EXPECT_EQ(label.superview(), &wheel.backGroundImageView());
    }
}

TEST_F(WheelTest, TheFinalTurnPutsThePointerInsideTheChosenSegment) {
    for (const int segment : {0, 1, 2}) {
        // The random parts 1 and 99 lie closest to the segment's two borders. The bounds are
        // strict because a pointer resting on a border would not show which of the two prizes was
        // drawn.
        for (const int r : {1, 50, 99}) {
            const double pointer =
                CustomCircleView::pointerDegrees(CustomCircleView::targetAngle(r, segment, 120));
            EXPECT_GT(pointer, segment * 120.0) << segment << " " << r;
            EXPECT_LT(pointer, (segment + 1) * 120.0) << segment << " " << r;
        }
    }
}

TEST_F(WheelTest, TurnsFourSecondsToTheDrawnPrizeThenReportsItsSegment) {
    auto wheel =
        std::make_shared<CustomCircleView>(platform::Rect{0, 0, 280, 280}, kPrizes, nullptr, nullptr);
    wheel->setDelegate(this);
    // A fixed random part makes the resting angle predictable.
    wheel->setRandomPart([] { return 40; });
    wheel->actionButton().sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_EQ(starts_, 1);

    ASSERT_TRUE(wheel->startRotation({{"id", "2"}}));  // ids compare as text
    EXPECT_FALSE(wheel->actionButton().isEnabled());
    // At 3.9 seconds nothing may be reported yet; the remaining 0.1 completes the four. The loop
    // runs until no work is waiting, so a report that came early would be caught.
    clock().advance(3.9s);
    while (platform::RunLoop::main().runOnce()) {
    }
    EXPECT_TRUE(finished_.empty());
    clock().advance(0.1s);
    while (platform::RunLoop::main().runOnce()) {
    }
    EXPECT_EQ(finished_, std::vector<int>{1});
    EXPECT_TRUE(wheel->actionButton().isEnabled());
    // Segment 1 starts at 120 and a random part of 40 goes 40 hundredths into its 120 degrees: 120
    // + 48 = 168.
    EXPECT_NEAR(CustomCircleView::pointerDegrees(wheel->backGroundImageView().transform().rotationAngle()),
                168, 1e-3);
}

TEST_F(WheelTest, ADrawThatMatchesNoPrizeTurnsNothing) {
    auto wheel =
        std::make_shared<CustomCircleView>(platform::Rect{0, 0, 280, 280}, kPrizes, nullptr, nullptr);
    // The caller has to look at the result: on false there is no turn to wait for. The button
    // stays enabled, so another play can be started.
    EXPECT_FALSE(wheel->startRotation({{"id", "p9"}}));
    EXPECT_TRUE(wheel->actionButton().isEnabled());
    EXPECT_TRUE(wheel->backGroundImageView().transform().isIdentity());

    // A wheel without prizes has no segment to stop on, so it must accept being built and refuse
    // to turn.
    CustomCircleView empty({0, 0, 280, 280}, Dictionary::array(), nullptr, nullptr);
    EXPECT_FALSE(empty.startRotation({{"id", ""}}));
}

// Unlike the scratch card page, this one draws when the button is pressed and not when it opens,
// so the draw reply is served in play and open serves the activity alone.
class WheelLotteryTest : public LotteryTest {
  protected:
    std::shared_ptr<Wheel> open(const Dictionary& activityRecord) {
        serveAction(lottery::kActivityAction, activityRecord.dump());
        auto screen = showScreen<Wheel>("Roulette_LotteryLayout1ViewController", [](Wheel& s) {
            s.setControllerInfo({{"TabId", "1040"}, {"Title", "转盘"}});
        });
        waitForReplies();
        return screen;
    }
    // Presses start with the server answering `reply`, and lets the wheel stop.
    void play(Wheel& screen, const Dictionary& reply) {
        // The steps follow the page's own order: the draw reply must arrive before the turn can
        // start, then the clock covers the turn, then settle lets the alert or dialog appear. A
        // failing ASSERT ends only this helper, and the calling test goes on.
        serveAction(lottery::kDrawAction, reply.dump());
        ASSERT_NE(screen.circleView(), nullptr);
        ASSERT_TRUE(platform::tap(screen.circleView()->actionButton()));
        waitForReplies();
        advance(CustomCircleView::kTurnSeconds);
        settle();
    }
};

TEST_F(WheelLotteryTest, FetchesTheActivityOfItsTabAndReadsItsState) {
    struct Case {
        int reason;
        bool wheelShown;
        std::string alert;
    };
    // A missing reason and a reason of 1 both mean open. Reason 2 hides the wheel, while 3 keeps
    // it on view and only adds the alert. The text in brackets is what alertMessage gives when
    // nothing is shown.
    const Case cases[] = {{0, true, "(no alert)"},
                          {1, true, "(no alert)"},
                          {2, false, "活动尚未开始"},
                          {3, true, "活动已结束"}};
    for (const Case& c : cases) {
        // Each case opens a new page against the same server, so the newest request in the list is
        // the one to look at.
        const auto screen = open(activity(c.reason, 3));
        EXPECT_EQ(server_.requestsFor(pathOf(lottery::kActivityAction)).back().queryValue("customizetabId"),
                  "1040");
        EXPECT_EQ(screen->circleView() != nullptr && !screen->contentScrollView().isHidden(), c.wheelShown)
            << c.reason;
        EXPECT_EQ(screen->pastLabel().isHidden(), c.wheelShown) << c.reason;
        EXPECT_EQ(alertMessage(), c.alert) << c.reason;
        EXPECT_FALSE(platform::ProgressHud::shared()->isVisible());
        closeAlert();
    }
}

TEST_F(WheelLotteryTest, AnAllowanceOfZeroStillAllowsTheDaysFirstPlayAndRefusesTheSecond) {
    // With no plays recorded the first is let through even at an allowance of 0. The second is
    // refused on the device, so the number of requests stays at 1.
    const auto screen = open(activity(1, 0));
    play(*screen, draw("2", false, 0));
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 1U);
    EXPECT_EQ(server_.requestsFor(pathOf(lottery::kDrawAction))[0].queryValue("drawActivityId"), "a1");
    EXPECT_EQ(plays().getLotteryCount("a1"), 1);
    EXPECT_EQ(alertMessage(), lottery::kPlaysUsedUpText);
    closeAlert();

    platform::tap(screen->circleView()->actionButton());
    settle();
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 1U);
    EXPECT_EQ(alertMessage(), lottery::kPlaysUsedUpText);
}

TEST_F(WheelLotteryTest, AnActivityWithoutAnIdIsCountedUnderItsTab) {
    Dictionary record = activity(1, 1);
    // The count now goes under the tab id from open. With an allowance of 1, the second press is
    // refused only if both presses use the same key.
    record.erase("id");
    const auto screen = open(record);
    play(*screen, draw("2", false, 1));
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 1U);
    EXPECT_EQ(plays().getLotteryCount("tab-1040"), 1);
    EXPECT_EQ(alertMessage(), lottery::kPlaysUsedUpText);
    closeAlert();

    platform::tap(screen->circleView()->actionButton());
    settle();
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 1U);  // the day's one play is spent
    EXPECT_EQ(alertMessage(), lottery::kPlaysUsedUpText);
}

TEST_F(WheelLotteryTest, YesterdaysPlaysAreForgottenAtTheFirstCheckOfToday) {
    // Two plays would use up the allowance of 2 if they still counted. Once the clock has moved a
    // day the count starts over, so it stands at 1 after the next play and leaves 2 - 1 = 1.
    plays().addLotteryRecord("a1");
    plays().addLotteryRecord("a1");
    clock().advance(24h);
    const auto screen = open(activity(1, 2));
    play(*screen, draw("2", false, 2));
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 1U);
    EXPECT_EQ(plays().getLotteryCount("a1"), 1);
    EXPECT_EQ(alertMessage(), "谢谢参与，今天您还有1次抽奖机会！");
    closeAlert();
    play(*screen, draw("2", false, 2));
    EXPECT_EQ(alertMessage(), lottery::kPlaysUsedUpText);  // the day's last play lost
}

// A draw the device cannot count (no database) claims no plays left: it says the play was not counted.
TEST_F(WheelLotteryTest, WithoutADatabaseADrawSaysItWasNotCounted) {
    const auto screen = open(activity(1, 3));
    // The database goes after the page is open, since here a play is counted only once the button
    // has been pressed.
    loseTheDatabase();
    play(*screen, draw("2", false, 3));
    EXPECT_EQ(alertMessage(), "谢谢参与，本次抽奖未能计入今天的次数！");
}

// A prize won in a play the device could not count is still the person's: it says so, then the claim opens.
TEST_F(WheelLotteryTest, WithoutADatabaseAWinSaysItWasNotCountedThenOpensTheClaim) {
    const auto screen = open(activity(1, 3));
    loseTheDatabase();
    play(*screen, draw("p1", true, 3));
    EXPECT_EQ(alertMessage(), "本次抽奖未能计入今天的次数，奖品仍可领取");
    // The claim must wait until the notice is closed, so that the two are never up together.
    EXPECT_EQ(screen->claimDialog(), nullptr);
    closeAlert();
    const auto dialog = screen->claimDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageLabel()->text(), "恭喜你！中了【茶具】");
}

TEST_F(WheelLotteryTest, ADrawThatIsRefusedTurnsNothingAndCountsNothing) {
    struct Case {
        Dictionary reply;
        std::string alert;
    };
    // The first four replies name p1, which is on the wheel, so it is the status or the result
    // that must stop the turn. The last has neither and fails on its id, which matches no segment.
    const Case cases[] = {
        {{{"status", 1}, {"id", "p1"}, {"drawActivity", {{"attendTimes", 3}}}}, lottery::kPrizeDrawnOutText},
        {{{"status", 2}, {"id", "p1"}, {"drawActivity", {{"attendTimes", 3}}}}, "活动已结束"},
        {{{"result", "NoDrawprice"}, {"id", "p1"}, {"drawActivity", {{"attendTimes", 3}}}},
         lottery::kPrizeDrawnOutText},
        // Any other refusal is the server's own words, shown as they are.
        {{{"result", "busy"}, {"id", "p1"}, {"drawActivity", {{"attendTimes", 3}}}}, "busy"},
        {{{"result", "您今天的抽奖次数已经用完，请明天再来!"}}, "您今天的抽奖次数已经用完，请明天再来!"},
        {{{"id", "p9"}, {"drawActivity", {{"attendTimes", 3}}}}, "抽奖结果与奖品不符，请稍后再试"},
    };
    for (const Case& c : cases) {
        // The count under a1 carries over from case to case, so a refusal that was wrongly counted
        // would show in the total checked after the loop.
        const auto screen = open(activity(1, 3));
        play(*screen, c.reply);
        EXPECT_EQ(alertMessage(), c.alert) << c.reply;
        // An identity transform shows that the wheel has not moved.
        EXPECT_TRUE(screen->circleView()->backGroundImageView().transform().isIdentity()) << c.reply;
        EXPECT_FALSE(platform::ProgressHud::shared()->isVisible());
        closeAlert();
    }
    // Only the draw of a prize that is not on the wheel was made by the server, and counts.
    EXPECT_EQ(plays().getLotteryCount("a1"), 1);
}

TEST_F(WheelLotteryTest, ABlankResultIsADrawAndAWinOpensTheClaimWhoseReplyIsShown) {
    const auto screen = open(activity(1, 3));
    Dictionary reply = draw("p3", true, 3);
    // A result of nothing but white space is not a refusal, whereas real text there, such as busy
    // in the test before, is one.
    reply["result"] = " \n";
    play(*screen, reply);
    const auto dialog = screen->claimDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageLabel()->text(), "恭喜你！中了【茶叶】");
    EXPECT_EQ(dialog->titleLabel()->text(), lottery::kDefaultClaimPrompt);

    // The claim reply is served before the press that sends the request. The typed mobile number
    // leaves under the name phone, and with status 1 the server's own text is shown.
    serveAction(lottery::kClaimAction, R"({"status": 1, "result": "领取成功"})");
    dialog->nameField().setText("张三");
    dialog->mobileField().setText("13812345678");
    platform::tap(dialog->confirmButton());
    waitForReplies();
    const auto claim = server_.requestsFor(pathOf(lottery::kClaimAction)).at(0);
    EXPECT_EQ(claim.queryValue("name"), "张三");
    EXPECT_EQ(claim.queryValue("phone"), "13812345678");
    EXPECT_EQ(claim.queryValue("drawPrizeId"), "p3");
    EXPECT_EQ(alertMessage(), "领取成功");
}

TEST_F(WheelLotteryTest, TheWinComesFromTheDrawReplyAndAClaimThatRanOutSaysSo) {
    Dictionary record = activity(1, 3);
    record.erase("prompt");
    const auto screen = open(record);
    play(*screen, draw("p1", false, 3));  // a prize segment, but the server says nothing was won
    // The prize list marks p1 as a win, so a page that read the list and not the reply would open
    // a claim here.
    EXPECT_FALSE(screen->isWin());
    EXPECT_EQ(screen->claimDialog(), nullptr);
    EXPECT_EQ(alertMessage(), "谢谢参与，今天您还有2次抽奖机会！");
    closeAlert();

    play(*screen, draw("p1", true, 3));
    const auto dialog = screen->claimDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel(), nullptr);  // no prompt, no instruction line
    // The same dialog is submitted twice, first to a server that answers over and then to one that
    // fails. The texts must stay apart: the first speaks of the prize, the second of the network,
    // and that alert has two buttons.
    serveAction(lottery::kClaimAction, R"({"status": 0, "result": "over"})");
    screen->submitAlertViewConfirm(*dialog, {{"name", "张三"}, {"mobile", "13812345678"}});
    waitForReplies();
    EXPECT_EQ(alertMessage(), lottery::kPrizeDrawnOutText);
    closeAlert();

    failAction(lottery::kClaimAction);
    screen->submitAlertViewConfirm(*dialog, {{"name", "张三"}, {"mobile", "13812345678"}});
    waitForReplies();
    EXPECT_EQ(alertMessage(), "网络不给力，领奖信息未能提交");
    EXPECT_EQ(visibleAlert()->numberOfButtons(), 2);
}

TEST_F(WheelLotteryTest, ThePanelsShowTheActivitysTextsAndTheFrameFollowsTheOneShown) {
    const auto screen = open(activity(1, 3));
    lottery::InstructionPanels& panels = screen->panels();
    EXPECT_EQ(panels.prizeWebView().html(), "<p>奖品</p>");
    EXPECT_EQ(panels.rulesWebView().html(), "<p>规则</p>");
    EXPECT_TRUE(panels.rulesWebView().isHidden());

    // Only one of the two panels is visible after a tap, and the white button marks which.
    ASSERT_TRUE(platform::tap(panels.rulesButton()));
    EXPECT_FALSE(panels.rulesWebView().isHidden());
    EXPECT_TRUE(panels.prizeWebView().isHidden());
    EXPECT_EQ(panels.rulesButton().backgroundColor(), platform::Color::white());
    EXPECT_NE(panels.prizeButton().backgroundColor(), platform::Color::white());

    // The load is finished by hand so that the panel has its final frame before anything is
    // measured. The content then has to end where the shown panel ends, and the scrolling area 10
    // points below that, or the end of a long text could not be reached.
    panels.rulesWebView().finishLoad();
    settle();
    const platform::Rect rules = panels.rulesWebView().frame();
    EXPECT_DOUBLE_EQ(screen->contentView().frame().height(), rules.maxY());
    EXPECT_DOUBLE_EQ(screen->contentScrollView().contentSize().height,
                     screen->contentView().frame().maxY() + 10);
}

}  // namespace
}  // namespace vorn::testing
