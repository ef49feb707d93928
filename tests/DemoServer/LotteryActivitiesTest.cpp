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
        fixtures_.write(std::string(kLotteryFile), R"({"1040": {"id": "a1", "reason": 1, "attendTimes": 3,
            "drawSeed": 5, "drawPrizes": [{"id": "p1", "name": "茶具", "win": true, "stock": 1},
                                          {"id": "p2", "name": "谢谢参与", "win": false}]}})");
    }
    LotteryActivities make() const {
        return LotteryActivities({fixtures_.path(), [] {
                                      return std::string();
                                  }});
    }
    static Dictionary ask(LotteryActivities& record, const std::string& action, QueryParameters parameters) {
        return record
            .answer({action, std::move(parameters),
                     [] {
                         return Dictionary(nullptr);
                     }})
            .value_or(nullptr);
    }
    static Dictionary drawOnce(LotteryActivities& record) {
        return ask(record, "wechat_drawing.action", {{"drawActivityId", "a1"}});
    }

    testing::TempFolder fixtures_;
};

TEST_F(LotteryActivitiesTest, ServesEachTabsActivityWithoutItsSeedOrStock) {
    LotteryActivities record = make();
    const Dictionary activity = ask(record, "wechat_getDrawActivity.action", {{"customizetabId", "1040"}});
    EXPECT_EQ(activity["id"], "a1");
    EXPECT_FALSE(activity.contains("drawSeed"));
    EXPECT_FALSE(activity["drawPrizes"][0].contains("stock"));
    EXPECT_EQ(ask(record, "wechat_getDrawActivity.action", {{"customizetabId", "9"}}), Dictionary::object());
    EXPECT_FALSE(record.answer({"tabs_getAnimation.action", {}, {}}).has_value());
}

TEST_F(LotteryActivitiesTest, DrawsRepeatFromRunToRunAndAPrizeRunsOutOfStock) {
    LotteryActivities first = make();
    LotteryActivities second = make();
    int wins = 0;
    for (int i = 0; i < 12; ++i) {
        const Dictionary one = drawOnce(first);
        EXPECT_EQ(one, drawOnce(second)) << i;
        if (one.value("win", false)) {
            ++wins;
            EXPECT_EQ(one["drawActivity"]["attendTimes"], 3);
        }
    }
    EXPECT_EQ(wins, 1);  // a stock of one: later draws of that prize say it is drawn out
}

TEST_F(LotteryActivitiesTest, AClaimIsKeptSoADrawnPrizeIsClaimedOnce) {
    LotteryActivities record = make();
    const QueryParameters claim = {{"drawPrizeId", "p1"}, {"name", "张三"}, {"phone", "13812345678"}};
    EXPECT_EQ(ask(record, "wechat_addDrawRecord.action", claim)["result"], "over");  // not drawn yet
    while (!drawOnce(record).value("win", false)) {
    }
    EXPECT_EQ(ask(record, "wechat_addDrawRecord.action",
                  {{"drawPrizeId", "p1"}, {"name", " "}, {"phone", "1"}})["status"],
              0);
    const Dictionary accepted = ask(record, "wechat_addDrawRecord.action", claim);
    EXPECT_EQ(accepted["status"], 1);
    EXPECT_EQ(ask(record, "wechat_addDrawRecord.action", claim)["result"], "over");
}

TEST(RequestLogTest, AWinnersNameAndNumberStayOutOfTheLog) {
    EXPECT_EQ(requestLogLine(
                  "GET", "/Vornia/wechat_addDrawRecord.action?phone=138&name=%E5%BC%A0&drawPrizeId=p1", 200),
              "GET /Vornia/wechat_addDrawRecord.action?phone=***&name=***&drawPrizeId=p1 200");
}

}  // namespace
}  // namespace vorn::demo
