/*
 * Checks a scratch card at three levels: the card view alone, the view inside a scrolling page,
 * and the whole lottery screen with a simulated server. As a finger moves, the card wipes its
 * cover, strikes off the cells it passes and reports success to its delegate once more than twenty
 * of the hundred are gone. Opening the screen fetches the activity, then a draw if plays are left,
 * and the draw is counted before the card is scratched. Scratching leads to an alert or a claim
 * dialog, and closing an alert moves the page on, so the order of closing matters.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Lottery/LotteryDraw.h"
#include "Classes/Modules/Lottery/Roulette_LotteryLayout2ViewController.h"
#include "Classes/Modules/Lottery/STScratchView.h"
#include "Classes/Modules/Lottery/VornEventScrollView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/Lottery/LotteryTest.h"

namespace vorn::testing {
namespace {

using Card = Roulette_LotteryLayout2ViewController;

// Keeps what the card reports: a tally of successes, and for each touch that began whether
// scratching was allowed.
class CardDelegate : public STScratchViewDelegate {
  public:
    void showScratchViewSuccess() override { ++successes; }
    void touchScratchViewBegin(bool canScratch) override { began.push_back(canScratch); }
    int successes = 0;
    std::vector<bool> began;
};

// A finger landing on the first point, moving through the others and lifting, as touch delivery reports it.
void touch(STScratchView& card, const std::vector<platform::Point>& points) {
    // The list must hold at least one point, since front() and back() are taken unchecked. The
    // finger starts with its previous position equal to its current one, so the first move below
    // has no length and a single point still counts as a touch of that spot.
    card.touchBegan({points.front(), points.front()});
    platform::Point previous = points.front();
    for (const platform::Point point : points) {
        card.touchMoved({point, previous});
        previous = point;
    }
    card.touchEnded({points.back(), previous});
}

// The middles of the first `count` cells of a 200 × 50 area centred in a 260 × 80 card, row by row.
std::vector<platform::Point> cellMiddles(int count) {
    std::vector<platform::Point> points;
    for (int i = 0; i < count; ++i) {
        // The area starts at (260 - 200) / 2 = 30 across and (80 - 50) / 2 = 15 down. With cells
        // of 10 points, twenty to a row, index 20 is the first cell of the second row and its
        // middle is (35, 30).
        points.push_back({30 + 10 * (i % 20) + 5.0, 15 + 10 * (i / 20) + 5.0});
    }
    return points;
}

class ScratchViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Screen::main().reset();
        cover_->setBackgroundColor(platform::Color::gray());
        // Order matters: initScratch leaves the card without cells, as a later test relies on, so
        // the area that creates them is set after it.
        card_->setHideView(*cover_);
        card_->initScratch();
        card_->setAcitvityArea({0, 0, 200, 50});
        card_->setDelegate(&delegate_);
    }
    std::shared_ptr<platform::View> cover_ = std::make_shared<platform::View>(platform::Rect{0, 0, 260, 80});
    std::shared_ptr<STScratchView> card_ = std::make_shared<STScratchView>(platform::Rect{0, 0, 260, 80});
    CardDelegate delegate_;
};

TEST_F(ScratchViewTest, TwentyCellsLeaveItCoveredAndTheTwentyFirstScratchesItOnce) {
    // The origin passed in was (0, 0), yet the area ends up centred on the card.
    EXPECT_EQ(card_->effectiveArea(), (platform::Rect{30, 15, 200, 50}));
    EXPECT_EQ(card_->untouchedCells(), 100U);
    touch(*card_, cellMiddles(20));
    EXPECT_EQ(card_->untouchedCells(), 80U);
    EXPECT_EQ(delegate_.successes, 0);
    // Cells already scratched are not counted twice: after this stroke's first twenty points the
    // total is still twenty, the next point makes 21 and reports success, and the last must not
    // report it again.
    touch(*card_, cellMiddles(22));  // the first twenty again, then two new cells
    EXPECT_EQ(delegate_.successes, 1);
    EXPECT_TRUE(card_->success());
    EXPECT_FALSE(card_->isUserInteractionEnabled());
    EXPECT_EQ(delegate_.began, (std::vector<bool>{true, true}));
}

// The cover keeps the eye from an area while no stroke has wiped any of it and it lies wholly on the
// cover; a card without a cover hides nothing.
TEST_F(ScratchViewTest, TheCoverHidesWhatNoStrokeHasWipedYet) {
    // The prize spans 90 to 170 across and 20 to 60 down, so the stroke at height 75 misses it and
    // the one at 40 runs through it.
    const platform::Rect prize{90, 20, 80, 40};
    EXPECT_TRUE(card_->hidesFromSight(prize));
    EXPECT_FALSE(card_->hidesFromSight({240, 20, 40, 40}));  // partly beyond the cover
    touch(*card_, {{10, 75}, {250, 75}});                    // below the prize
    EXPECT_TRUE(card_->hidesFromSight(prize));
    touch(*card_, {{100, 40}, {110, 40}});
    EXPECT_FALSE(card_->hidesFromSight(prize));
    // Wiping is judged for the area asked about: the last stroke started at 100, beyond this
    // area's right edge at 70.
    EXPECT_TRUE(card_->hidesFromSight({10, 20, 60, 40}));
    EXPECT_FALSE(STScratchView({0, 0, 260, 80}).hidesFromSight(prize));
}

TEST_F(ScratchViewTest, StrokesWipeTheMaskAlongTheFingerButCountOnlyInsideTheArea) {
    // The mask is addressed in pixels while touches are in points, so positions are multiplied by
    // the screen's scale. A mask value of 0 means still covered and 255 wiped; the shown image has
    // it the other way round, with alpha 0 where it was wiped.
    const double scale = platform::Screen::main().scale();
    EXPECT_EQ(card_->maskValueAt(20, 20), 0);
    touch(*card_, {{5, 5}, {5, 40}, {5, 75}});  // down the left edge, outside the area
    EXPECT_EQ(card_->untouchedCells(), 100U);
    // No touch was reported at height 60. It lies between the points at 40 and 75, so it is wiped
    // only if the card follows the line between them.
    EXPECT_EQ(card_->maskValueAt(static_cast<int>(5 * scale), static_cast<int>(60 * scale)), 255);
    EXPECT_EQ(card_->maskValueAt(static_cast<int>(100 * scale), static_cast<int>(40 * scale)), 0);
    // The share follows the wiped mask and not the cells, all hundred of which are still
    // untouched.
    EXPECT_LT(card_->coveredShare(), 1.0);
    EXPECT_GT(card_->coveredShare(), 0.9);
    const platform::ImagePtr shown = card_->scratchImage();
    EXPECT_EQ(shown->pixelAt(static_cast<int>(5 * scale), static_cast<int>(60 * scale)).alpha, 0);
    EXPECT_EQ(shown->pixelAt(static_cast<int>(100 * scale), static_cast<int>(40 * scale)).alpha, 1);
}

TEST_F(ScratchViewTest, ALockedCardOnlyReportsThatItMayNotBeScratched) {
    card_->setCanScatch(false);
    // Forty cells would be more than enough to succeed, so a lock that did not hold would show in
    // the cells and in the covered share.
    touch(*card_, cellMiddles(40));
    EXPECT_EQ(delegate_.began, std::vector<bool>{false});
    EXPECT_EQ(card_->untouchedCells(), 100U);
    EXPECT_DOUBLE_EQ(card_->coveredShare(), 1.0);
}

TEST_F(ScratchViewTest, WithoutCellsTheFirstPointInsideTheAreaScratchesIt) {
    // Calling this again without setting the area after it leaves no cells to count, so one point
    // inside the area is enough. The point (1, 1) lies outside the centred area and does nothing.
    card_->initScratch();
    touch(*card_, {{1, 1}});
    EXPECT_EQ(delegate_.successes, 0);
    touch(*card_, {{100, 40}});
    EXPECT_EQ(delegate_.successes, 1);
}

TEST(VornEventScrollViewTest, ATouchOnTheCardNeverScrollsAndOneOnAnUnlistedViewOnlyScrollsThePage) {
    platform::Screen::main().reset();
    auto window = std::make_shared<platform::Window>();
    window->makeKeyAndVisible();
    auto page = std::make_shared<VornEventScrollView>(platform::Rect{0, 0, 320, 400});
    page->setContentSize({320, 1000});
    window->addSubview(page);
    auto card = std::make_shared<STScratchView>(platform::Rect{30, 100, 260, 80});
    auto unlisted = std::make_shared<STScratchView>(platform::Rect{0, 200, 320, 200});
    page->addSubview(card);
    page->addSubview(unlisted);
    // Only the card is listed, which is what separates the two strokes below: the listed view
    // receives the touch and holds the page still, while the other view loses its touch to
    // scrolling.
    page->addEndEventView(card);
    card->setHideView(*card);
    card->initScratch();
    card->setAcitvityArea({0, 0, 200, 50});

    // In the card's own coordinates the stroke runs from 30 to 230 across at height 40, which is
    // 25 below the area's top at 15: the third row, from end to end.
    const platform::StrokeResult onCard = platform::stroke(*window, {60, 140}, {260, 140});
    EXPECT_EQ(onCard.tracker, card.get());
    EXPECT_EQ(onCard.scrolled, nullptr);
    EXPECT_EQ(page->contentOffset().y, 0);
    EXPECT_EQ(card->untouchedCells(), 80U);  // one row of twenty

    // This view gets cells too, so that a touch reaching it would lower the count instead of going
    // unnoticed.
    unlisted->setHideView(*unlisted);
    unlisted->initScratch();
    unlisted->setAcitvityArea({0, 0, 320, 200});
    const platform::StrokeResult elsewhere = platform::stroke(*window, {160, 350}, {160, 250});
    EXPECT_EQ(elsewhere.tracker, nullptr);
    EXPECT_EQ(elsewhere.scrolled, page.get());
    EXPECT_EQ(unlisted->untouchedCells(), 100U);  // the touch never reached it
    EXPECT_EQ(page->contentOffset().y, 100);
}

// Runs the whole screen against the simulated server. Plays are counted per activity id, c1 in
// these records, so a test can read back how many were spent.
class ScratchCardPageTest : public LotteryTest {
  protected:
    std::shared_ptr<Card> open(const Dictionary& activityRecord) {
        // The reply has to be in place before the screen is shown, because showing it sends the
        // request. Tests that expect a draw serve that reply before calling open for the same
        // reason: this page draws by itself.
        serveAction(lottery::kActivityAction, activityRecord.dump());
        auto screen = showScreen<Card>("Roulette_LotteryLayout2ViewController", [](Card& s) {
            s.setControllerInfo({{"TabId", "1041"}, {"Title", "刮刮卡"}});
        });
        waitForReplies();
        return screen;
    }
    static Dictionary activity(int reason, int attendTimes) {
        Dictionary record = {{"id", "c1"}, {"attendTimes", attendTimes}, {"drawInstruction", "<p>规则</p>"}};
        // A reason of 0 leaves the field out, which gives a record that carries no state.
        if (reason != 0) {
            record["reason"] = reason;
        }
        return record;
    }
    // Scratches two rows of the card's area.
    static void scratch(Card& screen) {
        STScratchView& card = screen.scratchView();
        const platform::Rect area = card.effectiveArea();
        // One row of twenty cells is not enough for success, so two strokes are made. On an area
        // 50 high they run 5 and 15 below its top, the middles of the first two rows, and steps of
        // half a point cannot jump over a cell 10 wide.
        for (const double row : {0.1, 0.3}) {
            std::vector<platform::Point> points;
            for (double x = area.x(); x <= area.maxX(); x += 0.5) {
                points.push_back({x, area.y() + area.height() * row});
            }
            touch(card, points);
        }
        settle();
    }
};

// With no reason given, the page says the activity has not started and asks for no draw. The wheel
// page treats such a record as open.
TEST_F(ScratchCardPageTest, AMissingStateReadsAsNotStartedUnlikeTheWheel) {
    const auto screen = open(activity(0, 3));
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 0U);
    EXPECT_TRUE(screen->contentScrollView().isHidden());
    EXPECT_EQ(alertMessage(), "活动尚未开始");
    closeAlert();
    EXPECT_TRUE(screen->scratchView().isHidden());
}

TEST_F(ScratchCardPageTest, ThreePlaysGiveThreeCardsThenTheLockedCardSaysComeTomorrow) {
    serveAction(lottery::kDrawAction, R"({"id": "n1", "name": "谢谢参与", "win": false})");
    const auto screen = open(activity(1, 3));
    for (int card = 1; card <= 3; ++card) {
        // From the second round on, closing the previous alert has made the page draw for the next
        // card, and this waits for that reply.
        waitForReplies();
        ASSERT_EQ(requestsOf(lottery::kDrawAction), static_cast<std::size_t>(card));
        // The play is counted when the draw arrives, before a finger touches the card.
        EXPECT_EQ(plays().getLotteryCount("c1"), card);
        EXPECT_EQ(screen->resultLabel().text(), "谢谢参与");
        EXPECT_TRUE(screen->scratchView().canScratch());
        scratch(*screen);
        EXPECT_EQ(alertMessage(),
                  "你抽到了【谢谢参与】,别灰心,您今天还有" + std::to_string(3 - card) + "次机会");
        closeAlert();
    }
    // Closing the third alert leads to the lock message and not to a fourth draw.
    EXPECT_EQ(alertMessage(), "谢谢您的参与，请明天再来！");
    closeAlert();
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 3U);
    EXPECT_FALSE(screen->scratchView().canScratch());
    EXPECT_EQ(screen->resultLabel().text(), "");
    EXPECT_DOUBLE_EQ(screen->scratchView().coveredShare(), 1.0);

    std::vector<platform::Point> stroke = {{100, 40}, {120, 40}};
    touch(screen->scratchView(), stroke);
    EXPECT_EQ(alertMessage(), "谢谢您的参与，请明天再来！");
}

// A card the device cannot count (no database) claims no plays left: it says the play was not counted.
TEST_F(ScratchCardPageTest, WithoutADatabaseACardSaysItsPlayWasNotCounted) {
    serveAction(lottery::kDrawAction, R"({"id": "n1", "name": "谢谢参与", "win": false})");
    // The database goes before the page opens, because the page draws and counts on opening.
    // Without a count, the alert must name no number of plays left.
    loseTheDatabase();
    const auto screen = open(activity(1, 3));
    waitForReplies();
    scratch(*screen);
    EXPECT_EQ(alertMessage(), "你抽到了【谢谢参与】,本次抽奖未能计入今天的次数");
}

TEST_F(ScratchCardPageTest, WithoutADatabaseAWinSaysItWasNotCountedThenOpensTheClaim) {
    serveAction(lottery::kDrawAction, R"({"id": "w1", "name": "茶具", "win": true})");
    loseTheDatabase();
    const auto screen = open(activity(1, 3));
    waitForReplies();
    scratch(*screen);
    // The notice comes first and holds the claim back: the dialog exists only after the alert is
    // closed.
    EXPECT_EQ(alertMessage(), "本次抽奖未能计入今天的次数，奖品仍可领取");
    EXPECT_EQ(screen->claimDialog(), nullptr);
    closeAlert();
    const auto dialog = screen->claimDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageLabel()->text(), "恭喜你中了茶具");
}

TEST_F(ScratchCardPageTest, EveryReturnToThePageDrawsAndCountsANewPlay) {
    serveAction(lottery::kDrawAction, R"({"id": "n1", "name": "谢谢参与", "win": false})");
    const auto screen = open(activity(1, 3));
    // Appearing again is enough for a new draw, even though the first card was never scratched:
    // two plays of three are now spent.
    screen->viewWillAppear(true);
    waitForReplies();
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 2U);
    EXPECT_EQ(plays().getLotteryCount("c1"), 2);
}

TEST_F(ScratchCardPageTest, AWinningLastPlayLocksTheCardAndAClaimTheServerRefusesSaysWhy) {
    serveAction(lottery::kDrawAction, R"({"id": "w1", "name": "茶具", "win": true})");
    const auto screen = open(activity(1, 1));
    // The allowance is one play and the draw at opening has spent it, so the card is locked after
    // scratching, yet the claim still opens.
    scratch(*screen);
    EXPECT_FALSE(screen->scratchView().canScratch());
    const auto dialog = screen->claimDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageLabel()->text(), "恭喜你中了茶具");

    // The page answers this result with its own wording, so the raw word must not reach the
    // person.
    serveAction(lottery::kClaimAction, R"({"status": 0, "result": "over"})");
    screen->submitAlertViewConfirm(*dialog, {{"name", "张三"}, {"mobile", "13812345678"}});
    waitForReplies();
    EXPECT_EQ(server_.requestsFor(pathOf(lottery::kClaimAction)).at(0).queryValue("drawPrizeId"), "w1");
    EXPECT_EQ(alertMessage(), lottery::kPrizeDrawnOutText);  // the wheel's words for a prize run out
    // The lock message waits behind the refusal and appears when that alert is closed.
    closeAlert();
    EXPECT_EQ(alertMessage(), "谢谢您的参与，请明天再来！");
}

TEST_F(ScratchCardPageTest, AnAllowanceOfZeroLeavesNoPlaysNotFewerThanNone) {
    serveAction(lottery::kDrawAction, R"({"id": "n1", "name": "谢谢参与", "win": false})");
    const auto screen = open(activity(1, 0));
    ASSERT_EQ(requestsOf(lottery::kDrawAction), 1U);  // the day's first play, as the count allows
    // One play against an allowance of 0 would leave -1; the text has to stop at 0.
    scratch(*screen);
    EXPECT_EQ(alertMessage(), "你抽到了【谢谢参与】,别灰心,您今天还有0次机会");
    closeAlert();
    EXPECT_EQ(alertMessage(), "谢谢您的参与，请明天再来！");
    closeAlert();
    EXPECT_FALSE(screen->scratchView().canScratch());
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 1U);
}

// A later visit with the day's plays spent shows a covered card that says why it is locked, and a finger
// on it hears the same.
TEST_F(ScratchCardPageTest, ACardLockedOnALaterVisitIsCoveredAndSaysWhy) {
    // The play is recorded before the page opens, so 1 of 1 is already spent and no draw may be
    // requested.
    plays().addLotteryRecord("c1");
    const auto screen = open(activity(1, 1));
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 0U);
    EXPECT_EQ(alertMessage(), "谢谢您的参与，请明天再来！");
    closeAlert();
    STScratchView& card = screen->scratchView();
    EXPECT_FALSE(card.canScratch());
    EXPECT_FALSE(card.isHidden());
    EXPECT_EQ(card.displayedText(), "今日机会已用完 100% covered");
    touch(card, {{100, 40}, {120, 40}});
    EXPECT_EQ(alertMessage(), "谢谢您的参与，请明天再来！");
    EXPECT_DOUBLE_EQ(card.coveredShare(), 1.0);
}

TEST_F(ScratchCardPageTest, AnActivityWithoutAnIdIsCountedUnderItsTab) {
    serveAction(lottery::kDrawAction, R"({"id": "n1", "name": "谢谢参与", "win": false})");
    Dictionary record = activity(1, 1);
    // With no id to count under, the page falls back to the tab id given in open, 1041. The key
    // must stay the same between visits, or the second appearance would find no plays and draw
    // again.
    record.erase("id");
    const auto screen = open(record);
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 1U);
    EXPECT_EQ(plays().getLotteryCount("tab-1041"), 1);
    screen->viewWillAppear(true);
    waitForReplies();
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 1U);
    EXPECT_EQ(alertMessage(), "谢谢您的参与，请明天再来！");
}

// The server made no draw: no play is counted.
TEST_F(ScratchCardPageTest, NoPrizeLeftHidesTheCard) {
    serveAction(lottery::kDrawAction, R"({"result": "NoDrawprice"})");
    const auto screen = open(activity(1, 3));
    EXPECT_EQ(plays().getLotteryCount("c1"), 0);
    EXPECT_EQ(alertMessage(), "奖项已刮完，谢谢支持!");
    closeAlert();
    // Both the card and its background go, unlike after a refusal in words, which keeps the card
    // in view but locked.
    EXPECT_TRUE(screen->scratchView().isHidden());
    EXPECT_TRUE(screen->bgView().isHidden());
}

// A draw the server refuses (its own count of the day used up: an allowance of 0) says the server's words,
// leaves the card covered and locked, a finger on it hears them again, and no play is counted; a later
// visit whose draw the server makes gives a card that takes scratching again.
TEST_F(ScratchCardPageTest, ADrawTheServerRefusesSaysWhyOverACoveredLockedCardAndCountsNoPlay) {
    const std::string refusal = "您今天的抽奖次数已经用完，请明天再来!";
    serveAction(lottery::kDrawAction, Dictionary{{"result", refusal}}.dump());
    const auto screen = open(activity(1, 0));
    EXPECT_EQ(requestsOf(lottery::kDrawAction), 1U);
    EXPECT_EQ(alertMessage(), refusal);
    closeAlert();
    // This reference is used across both visits, so the page has to keep the same card view and
    // unlock it, not replace it.
    STScratchView& card = screen->scratchView();
    EXPECT_EQ(plays().getLotteryCount("c1"), 0);
    EXPECT_FALSE(card.isHidden());
    EXPECT_FALSE(card.canScratch());
    EXPECT_EQ(card.displayedText(), "本次未能抽奖 100% covered");
    touch(card, {{100, 40}, {120, 40}});
    EXPECT_EQ(alertMessage(), refusal);
    closeAlert();
    EXPECT_DOUBLE_EQ(card.coveredShare(), 1.0);

    serveAction(lottery::kDrawAction, R"({"id": "n1", "name": "谢谢参与", "win": false})");
    // The refused draw left the count at 0, so even an allowance of 0 lets this visit draw.
    screen->viewWillAppear(true);
    waitForReplies();
    EXPECT_EQ(plays().getLotteryCount("c1"), 1);
    EXPECT_TRUE(card.canScratch());
    EXPECT_EQ(card.displayedText(), "刮奖区域 100% covered");
}

}  // namespace
}  // namespace vorn::testing
