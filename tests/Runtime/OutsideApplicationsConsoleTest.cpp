#include <gtest/gtest.h>

#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/Application.h"
#include "tests/Runtime/ConsoleFixture.h"

namespace vorn::runtime {
namespace {

using namespace vorn::platform;

class OutsideApplicationsConsoleTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        WeChatApi::shared().reset();
        WeChatApi::shared().registerApp("wx0001", "demo");
    }
    void TearDown() override {
        WeChatApi::shared().reset();
        ConsoleFixture::TearDown();
    }
};

// The phone starts with WeChat and without the map service's application; `app` changes that for the
// rest of the run, and what the system and the WeChat SDK answer follows it.
TEST_F(OutsideApplicationsConsoleTest, AppInstallsAndRemovesWhatTheSystemAndTheSdksAnswer) {
    EXPECT_EQ(run("app"),
              "baidumap: missing (the map service's navigation application, baidumap://)\n"
              "wechat: installed (WeChat, weixin://)\n");
    EXPECT_FALSE(Application::shared().canOpenURL("baidumap://map/direction"));

    EXPECT_EQ(run("app baidumap installed"), "installed baidumap: the phone opens baidumap:// from now on\n");
    EXPECT_TRUE(Application::shared().canOpenURL("baidumap://map/direction"));
    EXPECT_EQ(run("app baidumap installed"), "baidumap was installed already\n");

    EXPECT_EQ(run("app wechat missing"), "removed wechat: the phone no longer opens weixin://\n");
    EXPECT_FALSE(WeChatApi::shared().isWXAppInstalled());
    // A screen that sends without asking first (the product detail's sharing) hands nothing over.
    EXPECT_FALSE(WeChatApi::shared().sendReq({.textOnly = true, .text = "新茶到了"}));
    EXPECT_TRUE(WeChatApi::shared().sentRequests().empty());
    EXPECT_EQ(
        run("wait 0"),
        "waited 0 s\nWeChat is not on the phone (app wechat installed puts it there): \"新茶到了\" went "
        "nowhere\n");
    EXPECT_EQ(run("app"),
              "baidumap: installed (the map service's navigation application, baidumap://)\n"
              "wechat: missing (WeChat, weixin://)\n");

    EXPECT_EQ(run("app wechat installed"), "installed wechat: the phone opens weixin:// from now on\n");
    EXPECT_TRUE(WeChatApi::shared().sendReq({.textOnly = true, .text = "新茶到了"}));
}

TEST_F(OutsideApplicationsConsoleTest, UnknownApplicationsAndStatesAreRefused) {
    const std::string usage =
        "error: app takes nothing (it lists the applications) or NAME installed|missing, NAME one of "
        "baidumap, wechat\n";
    for (const char* line : {"app baidumap", "app baidumap gone", "app baidumap installed now"}) {
        EXPECT_EQ(run(line), usage) << line;
    }
    EXPECT_EQ(run("app qq installed"),
              "error: the phone knows no application \"qq\": app knows baidumap, wechat\n");
    EXPECT_EQ(run("app"),
              "baidumap: missing (the map service's navigation application, baidumap://)\n"
              "wechat: installed (WeChat, weixin://)\n");
}

}  // namespace
}  // namespace vorn::runtime
