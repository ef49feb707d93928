/*
 * Checks a prize draw kept in memory and the log line written for a request. The draw tests write
 * one activity to a temporary folder, build a record on it and send it requests through answer.
 * The token in a request stands for the device: the allowance of the day and the right to claim a
 * prize both hang on it, so a claim succeeds after a winning draw with the same token. The log
 * tests need no fixture and compare whole lines from requestLogLine.
 */
#include <gtest/gtest.h>

#include "apps/vornia-demo-server/LotteryActivities.h"
#include "apps/vornia-demo-server/RequestLog.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

class LotteryActivitiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The outer key 1040 is the tab that shows the activity, while a1 is the id that draws are
        // made with. The one winning prize has a stock of 1 and the other has no stock entry.
        // Several tests rely on this seed giving a win within a few draws, so a change to the seed
        // or the prizes can break them.
        fixtures_.write(std::string(kLotteryFile), R"({"1040": {"id": "a1", "reason": 1, "attendTimes": 3,
            "drawSeed": 5, "drawPrizes": [{"id": "p1", "name": "茶具", "win": true, "stock": 1},
                                          {"id": "p2", "name": "谢谢参与", "win": false}]}})");
    }
    // Each call gives a record with its own stock, draws and claims, even though all of them read
    // the same file.
    LotteryActivities make() const {
        return LotteryActivities({fixtures_.path(), [] {
                                      return std::string();
                                  }});
    }
    // Gives null when the action is not handled, which differs from the empty object that an
    // unknown tab gets.
    static Dictionary ask(LotteryActivities& record, const std::string& action, QueryParameters parameters) {
        return record
            .answer({action, std::move(parameters),
                     [] {
                         return Dictionary(nullptr);
                     }})
            .value_or(nullptr);
    }
    static Dictionary drawOnce(LotteryActivities& record, const std::string& token = "device") {
        return ask(record, "wechat_drawing.action", {{"drawActivityId", "a1"}, {"token", token}});
    }
    // Draws with fresh devices (each has its own allowance of the day) until a real prize comes.
    static std::string deviceThatWins(LotteryActivities& record) {
        // Each device draws once, so the allowance of 3 is not reached and cannot end the search
        // early.
        for (int device = 0; device < 50; ++device) {
            const std::string token = "device" + std::to_string(device);
            if (drawOnce(record, token).value("win", false)) {
                return token;
            }
        }
        // Empty when none of the 50 devices won; the caller has to check for it before claiming.
        return {};
    }

    testing::TempFolder fixtures_;
};

TEST_F(LotteryActivitiesTest, ServesEachTabsActivityWithoutItsSeedOrStock) {
    LotteryActivities record = make();
    const Dictionary activity = ask(record, "wechat_getDrawActivity.action", {{"customizetabId", "1040"}});
    EXPECT_EQ(activity["id"], "a1");
    // The seed would let a client work out the draws in advance, so it is taken out at the top
    // level, and the stock is taken out of the prizes inside.
    EXPECT_FALSE(activity.contains("drawSeed"));
    EXPECT_FALSE(activity["drawPrizes"][0].contains("stock"));
    EXPECT_EQ(ask(record, "wechat_getDrawActivity.action", {{"customizetabId", "9"}}), Dictionary::object());
    EXPECT_FALSE(record.answer({"tabs_getAnimation.action", {}, {}}).has_value());
}

TEST_F(LotteryActivitiesTest, DrawsRepeatFromRunToRunAndAPrizeRunsOutOfStock) {
    LotteryActivities first = make();
    LotteryActivities second = make();
    int wins = 0;
    // Twelve different devices draw once each, so the stock is what limits the wins here, not the
    // allowance.
    for (int i = 0; i < 12; ++i) {
        const std::string device = "device" + std::to_string(i);
        const Dictionary one = drawOnce(first, device);
        // Both records get the same devices in the same order, and the whole answers must match,
        // not just whether they won.
        EXPECT_EQ(one, drawOnce(second, device)) << i;
        if (one.value("win", false)) {
            ++wins;
            // This is the activity's full allowance, not what is left: the device has drawn once
            // and still sees 3, not 2.
            EXPECT_EQ(one["drawActivity"]["attendTimes"], 3);
        }
    }
    EXPECT_EQ(wins, 1);  // a stock of one: later draws of that prize say it is drawn out
}

TEST_F(LotteryActivitiesTest, APrizeIsClaimedOnceAndOnlyByTheDeviceWhoseDrawWonIt) {
    LotteryActivities record = make();
    const auto claimBy = [&](const std::string& token) {
        return ask(record, "wechat_addDrawRecord.action",
                   {{"drawPrizeId", "p1"}, {"name", "张三"}, {"phone", "13812345678"}, {"token", token}});
    };
    EXPECT_EQ(claimBy("device0")["status"], 0);  // not drawn yet
    const std::string winner = deviceThatWins(record);
    ASSERT_FALSE(winner.empty());
    // A blank name is refused without using up the win, since the same device claims successfully
    // further down.
    EXPECT_EQ(ask(record, "wechat_addDrawRecord.action",
                  {{"drawPrizeId", "p1"}, {"name", " "}, {"phone", "1"}, {"token", winner}})["status"],
              0);
    // Claims with a different or an empty token are refused and must leave the prize waiting for
    // its winner.
    EXPECT_EQ(claimBy("another device")["status"], 0);
    EXPECT_EQ(claimBy("")["status"], 0);
    EXPECT_EQ(claimBy(winner)["status"], 1);
    EXPECT_EQ(claimBy(winner)["status"], 0);  // once
}

TEST_F(LotteryActivitiesTest, ADeviceDrawsNoMoreThanItsAllowanceOfTheDay) {
    LotteryActivities record = make();
    for (int draw = 1; draw <= 3; ++draw) {
        // A draw that took place has no result entry, whether it won or lost; the entry appears
        // when the allowance is used up. Draws 1 to 3 pass and the fourth is refused.
        EXPECT_FALSE(drawOnce(record, "one").contains("result")) << draw;
    }
    EXPECT_EQ(drawOnce(record, "one")["result"], "您今天的抽奖次数已经用完，请明天再来!");
    EXPECT_EQ(drawOnce(record, "one")["result"], "您今天的抽奖次数已经用完，请明天再来!");
    EXPECT_FALSE(drawOnce(record, "two").contains("result"));  // each device has its own
}

TEST(RequestLogTest, AWinnersNameAndNumberStayOutOfTheLog) {
    // The values of phone and name become ***, while the parameter names, their order and the
    // prize id stay readable, with the status at the end.
    EXPECT_EQ(requestLogLine(
                  "GET", "/Vornia/wechat_addDrawRecord.action?phone=138&name=%E5%BC%A0&drawPrizeId=p1", 200),
              "GET /Vornia/wechat_addDrawRecord.action?phone=***&name=***&drawPrizeId=p1 200");
}

// Every action that carries a person's data or a text they typed, by the names the application sends
// them under.
TEST(RequestLogTest, EveryPersonalFieldIsHiddenWhateverTheAction) {
    // Each pair holds a request target and its expected form in the log, both without the /Vornia/
    // prefix and the status, which the loop adds. Values that are not personal must come through
    // exactly as sent, escapes included.
    const std::pair<const char*, const char*> cases[] = {
        {"tabs_addFeedback.action?customizeTabId=1009&emailSubject=s&question=q&askedBy=a1b2",
         "tabs_addFeedback.action?customizeTabId=1009&emailSubject=***&question=***&askedBy=***"},
        {"tabs_addCommentCheckShield.action?photoInfoTabId=302&comment=nice%20tea",
         "tabs_addCommentCheckShield.action?photoInfoTabId=302&comment=***"},
        {"forum_addReply.action?content=agreed&topicId=9&projectDB=prod",
         "forum_addReply.action?content=***&topicId=9&projectDB=prod"},
        {"forum_addTopic.action?title=t&content=c&sectionId=3",
         "forum_addTopic.action?title=***&content=***&sectionId=3"},
        {"mctab_addPhotoInfoTab.action?type=1&detailDescription=d&title=t",
         "mctab_addPhotoInfoTab.action?type=1&detailDescription=***&title=***"},
        // A report's reason is one of the screen's own words, not the person's.
        {"tabs_sendComplaint.action?reason=%E5%B9%BF%E5%91%8A&commentId=7",
         "tabs_sendComplaint.action?reason=%E5%B9%BF%E5%91%8A&commentId=7"},
        {"tabs_saveBranchInfoOrderWithQuantity.action?personName=%E6%9D%8E&personMobilePhone=138&"
         "personAddress=x&postCode=310000&amount=1",
         "tabs_saveBranchInfoOrderWithQuantity.action?personName=***&personMobilePhone=***&personAddress=***&"
         "postCode=***&amount=1"},
        {"tabs_memberRegistration.action?surname=s&email=e%40x&mobilePhone=139&password=p",
         "tabs_memberRegistration.action?surname=***&email=***&mobilePhone=***&password=***"},
        {"tabs_memberLogin.action?userName=demo&projectId=1001",
         "tabs_memberLogin.action?userName=***&projectId=1001"},
        {"tabs_addComment.action?address=here&latitude=30.2&longitude=120.1&memberId=5001",
         "tabs_addComment.action?address=***&latitude=***&longitude=***&memberId=5001"},
        {"tabs_firstInstall.action?uuid=u&deviceToken=t&projectName=tea",
         "tabs_firstInstall.action?uuid=***&deviceToken=***&projectName=tea"},
        // A name written with escapes is still the same name; a value is never taken for a name.
        {"x.action?person%4Eame=n&note=personName", "x.action?person%4Eame=***&note=personName"},
    };
    for (const auto& [target, logged] : cases) {
        EXPECT_EQ(requestLogLine("GET", std::string("/Vornia/") + target, 200),
                  std::string("GET /Vornia/") + logged + " 200")
            << target;
    }
}

}  // namespace
}  // namespace vorn::demo
