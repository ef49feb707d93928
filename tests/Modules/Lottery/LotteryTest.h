// A fixture for the lottery pages: the served-screen fixture with the local tables open (the day's play
// counts) and the language texts the pages show.
#pragma once

#include <string>

#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornLotteryDao.h"
#include "tests/Modules/ServedScreenTest.h"

namespace vorn::testing {

class LotteryTest : public ServedScreenTest {
  protected:
    void SetUp() override {
        ServedScreenTest::SetUp();
        openLocalTables();
    }
    Dictionary languageTexts() const override {
        Dictionary texts = ServedScreenTest::languageTexts();
        texts["UNACTIVATE_ACTION"] = "活动尚未开始";
        texts["PASS_ACTION"] = "活动已结束";
        texts["TIP_STRING"] = "提示";
        texts["CANCEL_STRING"] = "取消";
        texts["CIRCLE_REGISTER_TEL_FORMAT_TIPS"] = "手机号码格式不正确";
        texts["NETWORK_IS_NOT_SMOOTH_TURNTABLE_STRING"] = "网络不给力，领奖信息未能提交";
        texts["NETWORK_IS_NOT_SMOOTH_SCRATCH_STRING"] = "网络不给力，请稍后再刮";
        return texts;
    }

    static VornLotteryDao& plays() { return VornLotteryDao::sharedDao(); }

    std::string alertMessage() const {
        const platform::AlertView* alert = visibleAlert();
        return alert != nullptr ? alert->message() : std::string("(no alert)");
    }
    // Closes the alert on display with its first button.
    void closeAlert() {
        if (platform::AlertView* alert = visibleAlert()) {
            alert->dismissWithClickedButtonIndex(0);
            settle();
        }
    }
};

}  // namespace vorn::testing
