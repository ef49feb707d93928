#include <gtest/gtest.h>

#include <vector>

#include "Platform/Device/RemoteNotifications.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Sdk/AlipaySDK.h"
#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"
#include "tests/Modules/Mall/TestKeys.h"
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

// The trip handed to the map service's navigation application travels escaped in its URL: the console
// names it in words after the URL, as it names the one handed to the maps application. Other URLs of
// that application carry no trip.
TEST_F(OutsideApplicationsConsoleTest, ATripHandedToTheNavigationApplicationIsNamedInWords) {
    run("app baidumap installed");
    const struct {
        std::string url;
        std::string trip;
    } cases[] = {
        // As the route page writes it: the region escaped once as a value, then the whole URL.
        {"baidumap://map/"
         "direction?origin=%7B%7B%E6%88%91%E7%9A%84%E4%BD%8D%E7%BD%AE%7D%7D&destination=latlng:"
         "30.259000,120.164000%7Cdestination_region=%E6%B9%96%E6%BB%A8%E8%B7%AF%201%262%20%E5%8F%B7"
         "&mode=driving&coord_type=bd09ll&src=demo",
         ": the trip \"我的位置\" to \"湖滨路 1&2 号\" (30.259000,120.164000), driving"},
        {"baidumap://map/direction?origin=latlng:30.2,120.1&destination=%E8%A5%BF%E6%B9%96",
         ": the trip 30.2,120.1 to \"西湖\""},
        {"baidumap://map/direction?origin=latlng:30.2,120.1", ""},
        {"baidumap://map/marker?location=30.2,120.1&title=%E8%A5%BF%E6%B9%96", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(Application::shared().openURL(c.url));
        EXPECT_EQ(run("wait 0"), "waited 0 s\nopened \"" + c.url + "\"" + c.trip + "\n");
    }
}

// The application as a person leaves it for another one: an order form pushed over a category page,
// with a tab's button that opens another page, a focused quantity field, a list and a date picker. The
// application hears every URL it is opened with.
class HeldByAnotherApplicationTest : public OutsideApplicationsConsoleTest {
  protected:
    class UrlRecorder final : public ApplicationDelegate {
      public:
        bool openURL(Application&, std::string_view url, std::string_view) override {
            opened.emplace_back(url);
            if (handsOn) {  // as the application hands every URL to the services' handlers
                WeChatApi::shared().handleOpenURL(url, ignored);
                QQApi::shared().handleOpenURL(url);
            }
            return true;
        }
        struct IgnoredAnswers final : WeChatApiDelegate {
            void onReq(const WeChatAppRequest&) override {}
            void onResp(const WeChatResponse&) override {}
        } ignored;
        std::vector<std::string> opened;
        bool handsOn = false;
    };

    void SetUp() override {
        OutsideApplicationsConsoleTest::SetUp();
        QQApi::shared().registerApp("100424468");
        Application::shared().setDelegate(urls_);
        form_ = std::make_shared<ViewController>();
        auto tab = std::make_shared<Button>(Rect(10, 80, 80, 40));
        tab->setTitle("好茶");
        tab->addTarget(this, ControlEvent::TouchUpInside, [this](Control&) {
            navigation_->pushViewController(std::make_shared<ViewController>(), false);
        });
        quantity_ = std::make_shared<TextField>(Rect(100, 80, 100, 40));
        quantity_->setText("1");
        list_ = std::make_shared<ScrollView>(Rect(0, 130, 320, 100));
        list_->setContentSize({320, 600});
        auto picker = std::make_shared<DatePicker>(Rect(0, 240, 320, 0));
        for (const auto& view : std::vector<std::shared_ptr<View>>{tab, quantity_, list_, picker}) {
            form_->view()->addSubview(view);
        }
        navigation_ = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        navigation_->pushViewController(form_, false);
        showInKeyWindow(navigation_);
        quantity_->becomeFirstResponder();
    }

    // Each other application, how it is handed something, what it answers and the scheme by which it
    // opens the application again.
    struct Holder {
        const char* name;
        std::function<void()> handOver;
        std::string inFront;
        std::string answer;
        std::string answered;
        std::string handBack;
    };
    static std::vector<Holder> holders() {
        return {
            {"payment",
             [] {
                 AlipaySDK::defaultService().payOrder(R"(out_trade_no="T1"&subject="龙井"&total_fee="1.00")",
                                                      "demo", [](const Dictionary&) {});
             },
             "the payment application is in front: it waits for pay success|fail", "pay fail",
             "the payment application failed to pay the order\n", "demo"},
            {"WeChat", [] { WeChatApi::shared().sendReq({.textOnly = true, .text = "新茶到了"}); },
             "WeChat is in front: it waits for wechat ok|fail|cancel", "wechat ok", "WeChat answered ok\n",
             "wx0001"},
            {"QQ", [] { QQApi::shared().sendReq({.url = "http://example.com/p/2001", .title = "西湖龙井"}); },
             "QQ is in front: it waits for qq sent|cancel", "qq sent",
             "QQ returned to the application: sent\n", "tencent100424468"},
        };
    }

    std::shared_ptr<UrlRecorder> urls_ = std::make_shared<UrlRecorder>();
    std::shared_ptr<ViewController> form_;
    std::shared_ptr<TextField> quantity_;
    std::shared_ptr<ScrollView> list_;
    std::shared_ptr<NavigationController> navigation_;
};

// While the payment application, WeChat or QQ holds what was handed to it, it is in front: every gesture
// answers what it waits for and reaches nothing, as a refusal that is no error, and `screen` names it.
// Its answer hands the person back, and the application takes touches again.
TEST_F(HeldByAnotherApplicationTest, AnotherApplicationInFrontKeepsEveryGestureFromTheApplication) {
    const char* gestures[] = {
        "tap 好茶",    "doubletap 好茶", "back",    "type 2",       "delete",
        "backspace 2", "selectall",      "return",  "hidekeyboard", "scroll 0 50",
        "drag 0 50",   "swipe left",     "pinch 2", "answer 0",     "date 2026-01-01 10:00"};
    for (const Holder& holder : holders()) {
        SCOPED_TRACE(holder.name);
        holder.handOver();
        RunLoop::main().runOnce();
        run("wait 0");  // the hand-over's event
        const int errors = console_.errorCount();
        for (const char* gesture : gestures) {
            EXPECT_EQ(run(gesture), holder.inFront + "; nothing reached the application\n") << gesture;
        }
        EXPECT_EQ(console_.errorCount(), errors);
        EXPECT_EQ(run("screen").substr(0, holder.inFront.size() + 11), holder.inFront + "; under it:");
        EXPECT_EQ(navigation_->topViewController(), form_.get());
        EXPECT_EQ(quantity_->text(), "1");
        EXPECT_TRUE(quantity_->isFirstResponder());
        EXPECT_EQ(list_->contentOffset().y, 0);

        EXPECT_EQ(run(holder.answer), holder.answered);
        run("type 2");
        EXPECT_EQ(quantity_->text(), "12");
        quantity_->setText("1");
    }
}

// What else needs the application in front answers with the hold too, and reaches nothing: `foreground`
// brings nothing forward, a push is the phone's notification over the application in front (not the
// application's own prompt), and a URL reaches the application only when it is the one by which the
// application in front hands back.
TEST_F(HeldByAnotherApplicationTest, WhatNeedsTheApplicationInFrontIsAnsweredWithTheHold) {
    struct Pushes final : RemoteNotificationDelegate {
        void didReceiveRemoteNotification(const Dictionary& payload) override { received.push_back(payload); }
        std::vector<Dictionary> received;
    } pushes;
    RemoteNotifications::shared().setDelegate(&pushes);
    for (const Holder& holder : holders()) {
        SCOPED_TRACE(holder.name);
        holder.handOver();
        run("wait 0");  // the hand-over's event
        const std::size_t opened = urls_->opened.size();
        EXPECT_EQ(run("foreground"),
                  holder.inFront + "; the application stays behind it until it hands back\n");
        EXPECT_EQ(Application::shared().state(), ApplicationState::Inactive);
        EXPECT_EQ(run(R"(push {"tabID":"1003","mainBody":"新茶到了"})"),
                  holder.inFront +
                      "; the phone shows the push as a notification over it, and nothing reached the "
                      "application\n");
        EXPECT_TRUE(pushes.received.empty());
        EXPECT_EQ(run("open-url http://example.com/p/2001"),
                  holder.inFront + "; the URL did not reach the application: only a URL of " +
                      holder.handBack + ":// hands the person back from there\n");
        EXPECT_EQ(urls_->opened.size(), opened);

        // The application in front's own URL reaches the application; here nothing takes it as the answer,
        // so the other application stays in front, and the answer says so.
        EXPECT_EQ(run("open-url " + holder.handBack + "://unanswered"),
                  "not handled: nothing in the application takes \"" + holder.handBack + "://unanswered\"; " +
                      holder.inFront + "\n");
        EXPECT_EQ(urls_->opened.back(), holder.handBack + "://unanswered");
        EXPECT_EQ(run(holder.answer), holder.answered);
    }
    EXPECT_EQ(run("foreground"), "active\n");
    EXPECT_EQ(run(R"(push {"tabID":"1003","mainBody":"新茶到了"})"), "push delivered\n");
    EXPECT_EQ(pushes.received.size(), 1U);
    EXPECT_EQ(run("open-url http://example.com/p/2001"),
              "not handled: nothing in the application takes \"http://example.com/p/2001\"\n");
    RemoteNotifications::shared().setDelegate(nullptr);
}

// `open-url` says what took the URL, or that nothing did: the application itself answers every URL as
// handled. WeChat's own URL brings the person back from it even when no handler takes it as an answer.
TEST_F(HeldByAnotherApplicationTest, OpenUrlSaysWhatTookTheUrlOrThatNothingDid) {
    urls_->handsOn = true;
    const std::pair<std::string, std::string> answers[] = {
        {"tencent100424468://response_from_qq?error=0", "handled by QQ's handler"},
        {"wx0001://sendresp?errCode=0", "handled by WeChat's handler (its answer to a message)"},
        {"file:///etc/passwd", "not handled: nothing in the application takes \"file:///etc/passwd\""},
        {"javascript:alert(1)", "not handled: nothing in the application takes \"javascript:alert(1)\""},
    };
    for (const auto& [url, answer] : answers) {
        EXPECT_EQ(run("open-url " + url), answer + "\n") << url;
    }
    WeChatApi::shared().sendReq({.textOnly = true, .text = "新茶到了"});
    run("wait 0");
    EXPECT_EQ(run("open-url wx0001://unanswered"),
              "not handled: nothing in the application takes \"wx0001://unanswered\"\n");
    EXPECT_EQ(run("wechat ok"), "error: no message sent to WeChat waits for an answer\n");
}

// In the background no screen of the application shows: every gesture is refused, naming `foreground`,
// and `screen` says so above the last screen. `foreground` brings it back, and so does another
// application handing the person back (the payment application's answer, WeChat's, QQ's), as the phone
// does.
TEST_F(HeldByAnotherApplicationTest, InTheBackgroundNoGestureReachesTheApplicationUntilItComesForward) {
    const std::string refusal =
        "the application is in the background: foreground brings it to the front; nothing reached the "
        "application\n";
    run("background");
    for (const char* gesture : {"back", "tap 好茶", "type 2", "scroll 0 50", "swipe left"}) {
        EXPECT_EQ(run(gesture), refusal) << gesture;
    }
    EXPECT_EQ(navigation_->topViewController(), form_.get());
    EXPECT_EQ(quantity_->text(), "1");
    EXPECT_EQ(list_->contentOffset().y, 0);
    const std::string dump = run("screen");
    EXPECT_EQ(dump.rfind("the application is in the background: foreground brings it to the front; its last "
                         "screen:\n",
                         0),
              0U)
        << dump;
    EXPECT_EQ(run("foreground"), "active\n");
    EXPECT_EQ(run("type 2"), "typed into the TextField\n");
    EXPECT_EQ(quantity_->text(), "12");

    for (const Holder& holder : holders()) {
        SCOPED_TRACE(holder.name);
        holder.handOver();
        run("wait 0");  // the hand-over's event
        run("background");
        EXPECT_EQ(run("back"), holder.inFront + "; nothing reached the application\n");
        EXPECT_EQ(run(holder.answer), holder.answered);
        EXPECT_EQ(Application::shared().state(), ApplicationState::Active);
        EXPECT_EQ(run("tap 好茶"), "tapped \"好茶\"\n");
        EXPECT_EQ(run("back"), "tapped the back button\n");
        run("wait 1");
        EXPECT_EQ(navigation_->topViewController(), form_.get());
    }
}

// A paid answer comes back to the screen where the order was made: a tab tapped meanwhile opened nothing
// over it.
TEST_F(HeldByAnotherApplicationTest, ThePaymentsAnswerShowsOverTheScreenWhereTheOrderWasMade) {
    bundle_.write("payment_provider_test_key.pem", vorn::testing::makeTestKeyPair().privateKey);
    useBundle(bundle_.path());
    std::shared_ptr<AlertView> paid;
    AlipaySDK::defaultService().payOrder(
        R"(out_trade_no="T1"&subject="龙井"&total_fee="1.00")", "demo", [&paid](const Dictionary& result) {
            if (stringForKey(result, "resultStatus") == "9000") {
                paid = std::make_shared<AlertView>("", "支付成功", nullptr, "确定");
                paid->show();
            }
        });
    run("wait 0");
    EXPECT_EQ(run("tap 好茶"),
              "the payment application is in front: it waits for pay success|fail; nothing reached the "
              "application\n");
    EXPECT_EQ(run("pay success"),
              "the payment application paid the order\nraised AlertView \"\" \"支付成功\" [0] 确定\n");
    EXPECT_EQ(navigation_->topViewController(), form_.get());
    EXPECT_EQ(run("answer 0"), "answered \"确定\"\n");
}

// Each other application answers only what it holds: QQ hands the person back once, with its result in
// the URL it opens the application with; WeChat answers its message once; a message that found no WeChat
// holds nobody. Words other than the answers are refused.
TEST_F(HeldByAnotherApplicationTest, TheOtherApplicationsAnswerOnlyWhatTheyHold) {
    EXPECT_EQ(run("qq sent"), "error: nothing handed to QQ waits for the person\n");
    EXPECT_EQ(run("wechat ok"), "error: no message sent to WeChat waits for an answer\n");
    for (const char* line : {"qq", "qq back", "qq sent now"}) {
        EXPECT_EQ(run(line), "error: qq needs sent or cancel\n") << line;
    }

    QQApi::shared().sendReq({.target = QQRequest::Target::Qzone, .title = "西湖龙井"});
    EXPECT_EQ(run("wait 0"),
              "waited 0 s\nhanded to QQ for Qzone: \"西湖龙井\" (it waits for qq sent|cancel)\n");
    EXPECT_EQ(run("qq cancel"), "QQ returned to the application: cancel\n");
    EXPECT_EQ(urls_->opened, std::vector<std::string>{"tencent100424468://response_from_qq?error=-4"});
    EXPECT_TRUE(QQApi::shared().handleOpenURL(urls_->opened.back()));  // QQ's own handler takes it
    EXPECT_EQ(run("qq sent"), "error: nothing handed to QQ waits for the person\n");

    WeChatApi::shared().sendReq({.textOnly = true, .text = "新茶到了"});
    run("wait 0");
    EXPECT_EQ(run("wechat cancel"), "WeChat answered cancel\n");
    EXPECT_EQ(urls_->opened.back(), "wx0001://sendresp?errCode=-2&transaction=");
    EXPECT_EQ(run("wechat ok"), "error: no message sent to WeChat waits for an answer\n");

    // Whatever URL of its own the other application opens this one with brings the person back, though
    // the console did not play it (open-url).
    struct IgnoredAnswers : WeChatApiDelegate {
        void onReq(const WeChatAppRequest&) override {}
        void onResp(const WeChatResponse&) override {}
    } handler;
    WeChatApi::shared().sendReq({.textOnly = true, .text = "新茶到了"});
    run("wait 0");
    EXPECT_TRUE(WeChatApi::shared().handleOpenURL("wx0001://sendresp?errCode=0", handler));
    EXPECT_EQ(run("wechat ok"), "error: no message sent to WeChat waits for an answer\n");
    QQApi::shared().sendReq({.title = "西湖龙井"});
    run("wait 0");
    EXPECT_TRUE(QQApi::shared().handleOpenURL("tencent100424468://response_from_qq?error=0"));
    EXPECT_EQ(run("qq sent"), "error: nothing handed to QQ waits for the person\n");

    run("app wechat missing");
    WeChatApi::shared().sendReq({.textOnly = true, .text = "新茶到了"});
    EXPECT_EQ(run("tap 好茶"),
              "tapped \"好茶\"\nWeChat is not on the phone (app wechat installed puts it there): "
              "\"新茶到了\" went nowhere\n");
    run("app wechat installed");
}

}  // namespace
}  // namespace vorn::runtime
