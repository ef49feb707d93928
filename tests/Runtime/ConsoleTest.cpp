#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <optional>
#include <sstream>
#include <system_error>

#include "Platform/Device/RemoteNotifications.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertAnnouncement.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/OverlayDialog.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/Window.h"
#include "apps/vornia/Runtime/CommandLine.h"
#include "apps/vornia/Runtime/ConsoleLines.h"
#include "apps/vornia/Runtime/PushRouteAnswer.h"
#include "apps/vornia/Runtime/ScriptRunner.h"
#include "tests/Runtime/ConsoleFixture.h"

namespace vorn::runtime {
namespace {

using namespace vorn::platform;

// A screen with a label, a button and a field, in a navigation stack on the key window.
class ConsoleTest : public ConsoleFixture, public RemoteNotificationDelegate {
  protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        RemoteNotifications::shared().reset();
        home_ = std::make_shared<ViewController>();
        home_->setTitle("首页");
        auto label = std::make_shared<Label>(Rect(10, 80, 200, 20));
        label->setText("Welcome");
        home_->view()->addSubview(label);
        auto button = std::make_shared<Button>(Rect(10, 120, 100, 40));
        button->setTitle("Open", ControlState::Normal);
        button->addTarget(this, ControlEvent::TouchUpInside, [this](Control&) {
            navigation_->pushViewController(std::make_shared<ViewController>(), false);
        });
        button->setTag(7);
        home_->view()->addSubview(button);
        field_ = std::make_shared<TextField>(Rect(10, 170, 200, 30));
        home_->view()->addSubview(field_);
        navigation_ = std::make_shared<NavigationController>(home_);
        showInKeyWindow(navigation_);
        RemoteNotifications::shared().setDelegate(this);
    }

    void TearDown() override {
        RemoteNotifications::shared().reset();
        ConsoleFixture::TearDown();
    }

    void didReceiveRemoteNotification(const Dictionary& payload) override { pushes_.push_back(payload); }
    void didRegisterForRemoteNotifications(const std::string& token) override { token_ = token; }

    std::shared_ptr<ViewController> home_;
    std::shared_ptr<NavigationController> navigation_;
    std::shared_ptr<TextField> field_;
    std::vector<Dictionary> pushes_;
    std::string token_;
};

TEST_F(ConsoleTest, ScreenPrintsTheVisibleTree) {
    const std::string dump = run("screen");
    EXPECT_NE(dump.find("\"Welcome\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Open\""), std::string::npos);
    const Dictionary json = parseJson(run("screen --json"));
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["kind"], "Window");
    EXPECT_NE(run("screen --json").find("\"Welcome\""), std::string::npos);
}

TEST_F(ConsoleTest, TapByTextOrTagThenBack) {
    EXPECT_EQ(run("tap Open"), "tapped \"Open\"\n");
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
    EXPECT_EQ(run("back"), "tapped the back button\n");
    clock().advance(Duration(1));
    RunLoop::main().runOnce();
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
    EXPECT_EQ(run("tap #7").rfind("tapped Button", 0), 0u);
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
    EXPECT_EQ(run("tap Nowhere"), "error: no visible view shows \"Nowhere\"\n");
    EXPECT_EQ(run("tap #99"), "error: no visible view has the tag 99\n");
}

// A tag that several views in reach carry (a grid's button and a tab, say) names none of them: the
// answer names each by the text read on it (a bare button's caption beside it) and its place, and nothing
// is tapped. A caption inside the button
// with the same tag is the button's own place, and a tagged view in reach of no tap gives way.
TEST_F(ConsoleTest, ATagCarriedBySeveralViewsInReachIsRefused) {
    int taps = 0;
    const auto addButton = [&](const char* title, Rect frame) {
        auto button = std::make_shared<Button>(frame);
        button->setTitle(title);
        button->setTag(1001);
        button->addTarget(this, ControlEvent::TouchUpInside, [&taps](Control&) { ++taps; });
        home_->view()->addSubview(button);
        return button;
    };
    const auto grid = addButton("绿茶", Rect(10, 220, 100, 40));
    auto caption = std::make_shared<Label>(Rect(0, 0, 100, 20));
    caption->setTag(1001);
    caption->setText("绿茶");
    grid->addSubview(caption);
    auto plain = std::make_shared<Label>(Rect(10, 300, 100, 20));
    plain->setTag(1001);
    plain->setText("说明");
    home_->view()->addSubview(plain);
    EXPECT_EQ(run("tap #1001"), "tapped Label (0,0,100,20) \"绿茶\" #1001\n") << "the button's caption";
    EXPECT_EQ(taps, 1);

    addButton("", Rect(160, 340, 100, 40));  // a bare tab button, its caption laid beside it
    auto tabCaption = std::make_shared<Label>(Rect(160, 365, 100, 15));
    tabCaption->setText("消息");
    home_->view()->addSubview(tabCaption);
    EXPECT_EQ(
        run("tap #1001"),
        "error: #1001 is the tag of 2 views in reach (\"绿茶\" at 60 294, \"消息\" at 210 424): name the one "
        "you mean by its text or place\n");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(run("tap 绿茶"), "tapped \"绿茶\"\n");
    EXPECT_EQ(taps, 2);
}

// The places a refusal names are written as `screen` writes places, to a tenth of a point.
TEST_F(ConsoleTest, ARefusalNamesItsPlacesToATenthOfAPoint) {
    const char* titles[] = {"甲", "乙", "丙"};
    for (int column = 0; column < 3; ++column) {
        auto button = std::make_shared<Button>(Rect(column * 320.0 / 3, 300, 320.0 / 3, 40));
        button->setTitle(titles[column]);
        button->setTag(2001);
        button->addTarget(this, ControlEvent::TouchUpInside, [](Control&) {});
        home_->view()->addSubview(button);
    }
    EXPECT_EQ(run("tap #2001"),
              "error: #2001 is the tag of 3 views in reach (\"甲\" at 53.3 384, \"乙\" at 160 384, \"丙\" at "
              "266.7 384): name the one you mean by its text or place\n");
}

TEST_F(ConsoleTest, AlertsAreReadAndAnswered) {
    int answered = -1;
    auto alert = std::make_shared<AlertView>("温馨提示", "你收到了推送信息，是否即刻查看", nullptr, "取消",
                                             std::vector<std::string>{"查看"});
    alert->setHandler([&](AlertView&, int index) { answered = index; });
    alert->show();
    console_.reportEvents();  // it came while no command ran: "raised AlertView ..."
    EXPECT_EQ(run("alert"), "AlertView \"温馨提示\" \"你收到了推送信息，是否即刻查看\" [0] 取消 [1] 查看\n");
    EXPECT_EQ(run("answer 5"), "error: answer needs a button number from 0 to 1\n");
    EXPECT_EQ(run("answer 1"), "answered \"查看\"\n");
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(run("alert"), "no alert\n");
}

// A gesture that raises an alert, an action sheet or a dialog names it after its own answer, as `alert`
// shows it, so a person sees it at once; a gesture that raises nothing says only what it touched.
TEST_F(ConsoleTest, AGestureNamesTheAlertItRaised) {
    std::shared_ptr<ChoicePanel> raised;
    const auto addButton = [this](const char* title, double y, std::function<void()> action) {
        auto button = std::make_shared<Button>(Rect(10, y, 120, 40));
        button->setTitle(title);
        button->addTarget(this, ControlEvent::TouchUpInside,
                          [action = std::move(action)](Control&) { action(); });
        home_->view()->addSubview(button);
    };
    addButton("加入购物车", 220, [&raised] {
        auto alert = std::make_shared<AlertView>("", "成功添加到购物车", nullptr, "继续购物",
                                                 std::vector<std::string>{"去购物车"});
        // Leaving the cart asks once more.
        alert->setHandler([&raised](AlertView&, int index) {
            if (index == 0) {
                auto leaving = std::make_shared<AlertView>("提示", "确定离开吗", nullptr, "取消");
                raised = leaving;
                leaving->show();
            }
        });
        raised = alert;
        alert->show();
    });
    addButton("分享", 270, [&raised] {
        auto sheet = std::make_shared<ActionSheet>("分享到", nullptr, "取消", "",
                                                   std::vector<std::string>{"微信", "短信"});
        raised = sheet;
        sheet->showInView(nullptr);
    });
    const std::string cart = "raised AlertView \"\" \"成功添加到购物车\" [0] 继续购物 [1] 去购物车\n";
    EXPECT_EQ(run("tap 加入购物车"), "tapped \"加入购物车\"\n" + cart);
    EXPECT_EQ(run("answer 0"), "answered \"继续购物\"\nraised AlertView \"提示\" \"确定离开吗\" [0] 取消\n");
    EXPECT_EQ(run("answer 0"), "answered \"取消\"\n");
    EXPECT_EQ(run("tap Welcome"), "tapped the Label \"Welcome\", which takes no touch: nothing happened\n");
    const std::string doubled = run("doubletap 分享");
    const std::string sheet = run("alert");
    EXPECT_EQ(sheet.rfind("ActionSheet \"分享到\" \"\" ", 0), 0u) << sheet;
    EXPECT_EQ(doubled, "double-tapped \"分享\"\nraised " + sheet);
}

// The picker a screen opens closes itself when the person cancels or picks, as the screens' pickers do.
class ClosingPickerOwner : public ImagePickerControllerDelegate {
  public:
    void didFinishPickingImage(ImagePickerController& picker, const ImagePtr& /*image*/) override {
        ++picks;
        picker.dismissViewController(true);
    }
    void imagePickerControllerDidCancel(ImagePickerController& picker) override {
        ++cancels;
        picker.dismissViewController(true);
    }
    int picks = 0;
    int cancels = 0;
};

// A picker that is closing takes no pick, and the console does not say one happened.
TEST_F(ConsoleTest, PickAnswersOnlyAPickerThatShows) {
    const std::string picture = vorn::testing::sourcePath("examples/demo/server/pictures/tea2.png");
    EXPECT_EQ(run("pick " + picture), "error: no picture picker is showing\n");
    ClosingPickerOwner owner;
    const auto openPicker = [&] {
        auto picker = std::make_shared<ImagePickerController>(ImagePickerSource::PhotoLibrary);
        picker->setDelegate(&owner);
        navigation_->presentViewController(picker, true);
        clock().advance(Duration(1));
        RunLoop::main().runOnce();
        out_.str("");
        console_.reportEvents();  // it came while no command ran
        EXPECT_EQ(out_.str(), "opened the photo album's picture picker (it waits for pick FILE|cancel)\n");
    };
    openPicker();
    EXPECT_EQ(run("pick cancel"), "cancelled the picker\n");
    // Still sliding away.
    EXPECT_EQ(run("pick " + picture), "error: no picture picker is showing: the last one is closing\n");
    EXPECT_EQ(run("pick cancel"), "error: no picture picker is showing: the last one is closing\n");
    EXPECT_EQ(owner.picks, 0);
    EXPECT_EQ(owner.cancels, 1);
    clock().advance(Duration(1));
    RunLoop::main().runOnce();
    EXPECT_EQ(run("pick " + picture), "error: no picture picker is showing\n");

    openPicker();
    // A file that gives no picture is answered with why, and the picker goes on waiting.
    const std::string missing = vorn::testing::sourcePath("examples/demo/server/pictures/no-such.png");
    EXPECT_EQ(run("pick " + missing), "error: no such file: " + missing + "\n");
    const std::string text = vorn::testing::sourcePath("README.md");
    EXPECT_EQ(run("pick " + text), "error: not a picture: " + text + "\n");
    // A PNG whose header claims 65535 x 65535 pixels.
    const vorn::testing::TempFolder folder;
    const std::string huge = folder.write(
        "huge.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0", 29));
    EXPECT_EQ(run("pick " + huge), "error: too large a picture: " + huge +
                                       " has 4294836225 pixels, more than the " +
                                       std::to_string(codec::kMaxPicturePixels) + " a picture may have\n");
    EXPECT_EQ(owner.picks, 0);
    EXPECT_EQ(run("pick " + picture), "picked " + picture + "\n");
    EXPECT_EQ(owner.picks, 1);
    EXPECT_EQ(run("pick " + picture), "error: no picture picker is showing: the last one is closing\n");
    EXPECT_EQ(owner.picks, 1);
    clock().advance(Duration(1));
    RunLoop::main().runOnce();
}

TEST_F(ConsoleTest, TypingGoesToTheFocusedField) {
    EXPECT_EQ(run("type hello"), "error: no field has the focus (tap one first)\n");
    field_->becomeFirstResponder();
    EXPECT_EQ(run("type \"green tea\""), "typed into the TextField\n");
    EXPECT_EQ(field_->text(), "green tea");
    field_->setTag(1003);
    EXPECT_EQ(run("type !"), "typed into the TextField #1003\n");
    EXPECT_EQ(field_->text(), "green tea!");
}

// Whatever a command takes in may be stored and shown again by later runs: a line holding bytes that are
// no UTF-8 is refused whole, whatever its command, nothing reaches the application, and the console goes
// on.
TEST_F(ConsoleTest, ALineThatIsNoUtf8TextIsRefusedWhole) {
    field_->becomeFirstResponder();
    const std::string refusal = "error: the line holds bytes that are not UTF-8 text: nothing was done\n";
    for (const std::string line : {"type bad\xc3\x28", "type \"\xff\"", "formreply 已为您预留\xe4\xb8",
                                   "push {\"tabID\":\"1003\",\"mainBody\":\"\xc0\xaf\"}", "tap Wel\x80"}) {
        EXPECT_EQ(run(line), refusal) << line;
    }
    EXPECT_EQ(field_->text(), "");
    EXPECT_TRUE(pushes_.empty());
    EXPECT_EQ(console_.errorCount(), 5);
    EXPECT_EQ(run("type 好茶"), "typed into the TextField\n");
    EXPECT_EQ(field_->text(), "好茶");
}

// A dialog a screen lays over the window of its own views is read and answered as an alert is: its
// texts, then its buttons numbered; `answer N` presses button N, unless it takes no touches now.
TEST_F(ConsoleTest, AlertAndAnswerReachADialogOverTheWindow) {
    struct ClaimDialog final : View, OverlayDialog {
        std::string_view kind() const override { return "ClaimDialog"; }
        std::vector<Button*> dialogButtons() override { return {confirm.get(), giveUp.get()}; }
        std::shared_ptr<Button> confirm = std::make_shared<Button>(Rect(20, 300, 100, 40));
        std::shared_ptr<Button> giveUp = std::make_shared<Button>(Rect(160, 300, 100, 40));
    };
    auto dialog = std::make_shared<ClaimDialog>();
    dialog->setFrame(window_->bounds());
    auto headline = std::make_shared<Label>(Rect(20, 100, 280, 20));
    headline->setText("恭喜您获得一等奖");
    std::vector<std::string> pressed;
    for (const auto& [button, title] :
         {std::pair{dialog->confirm, "确定"}, std::pair{dialog->giveUp, "取消"}}) {
        button->setTitle(title, ControlState::Normal);
        button->addTarget(this, ControlEvent::TouchUpInside,
                          [&pressed, title](Control&) { pressed.emplace_back(title); });
        dialog->addSubview(button);
    }
    dialog->addSubview(headline);
    EXPECT_EQ(run("alert"), "no alert\n");
    window_->addSubview(dialog);
    EXPECT_EQ(run("alert"), "ClaimDialog over the window: \"恭喜您获得一等奖\" [0] 确定 [1] 取消\n");
    EXPECT_EQ(run("answer 2"), "error: answer needs a button number from 0 to 1\n");
    EXPECT_EQ(run("answer 0"), "answered \"确定\"\n");
    EXPECT_EQ(run("answer 1"), "answered \"取消\"\n");
    dialog->giveUp->setEnabled(false);
    EXPECT_EQ(run("answer 1"), "error: the button \"取消\" takes no touches now\n");
    EXPECT_EQ(pressed, (std::vector<std::string>{"确定", "取消"}));
    dialog->removeFromSuperview();
    EXPECT_EQ(run("alert"), "no alert\n");
    EXPECT_EQ(run("answer 0"), "error: no alert to answer\n");
}

// An alert, action sheet or dialog is named when it comes, whatever raised it (a reply, a timer, another
// application's answer): in the answer of the command during which it came, a wait included, even when
// it went again before the answer; while no command runs, as news a terminal tells at once. Each is
// named once.
TEST_F(ConsoleTest, AnAlertThatComesLaterIsNamedWhenItComes) {
    const auto result = std::make_shared<AlertView>("", "谢谢参与", nullptr, "确定");
    RunLoop::main().performAfter(this, "draw", Duration(3), [result] { result->show(); });
    clock().advance(Duration(3));  // the wheel's turn, which the wait lets end
    EXPECT_EQ(run("wait 0"), "waited 0 s\nraised AlertView \"\" \"谢谢参与\" [0] 确定\n");
    EXPECT_EQ(run("answer 0"), "answered \"确定\"\n");

    struct PrizeForm final : View, OverlayDialog {
        std::string_view kind() const override { return "PrizeForm"; }
        std::vector<Button*> dialogButtons() override { return {confirm.get()}; }
        std::shared_ptr<Button> confirm = std::make_shared<Button>(Rect(20, 300, 100, 40));
    };
    const auto form = std::make_shared<PrizeForm>();
    form->setFrame(window_->bounds());
    form->confirm->setTitle("确定");
    form->addSubview(form->confirm);
    RunLoop::main().post([this, form] {
        window_->addSubview(form);
        announceAlertShown(*form);
    });
    const auto flash = std::make_shared<AlertView>("提示", "网络错误", nullptr, "确定");
    RunLoop::main().post([flash] {
        flash->show();
        flash->dismissWithClickedButtonIndex(0);
    });
    EXPECT_EQ(run("wait until 确定"),
              "\"确定\" showed after 0.0 s\nraised PrizeForm over the window: [0] 确定\n"
              "raised AlertView \"提示\" \"网络错误\" [0] 确定\n");
    EXPECT_EQ(run("alert"), "PrizeForm over the window: [0] 确定\n");

    const auto sheet =
        std::make_shared<ActionSheet>("", nullptr, "取消", "", std::vector<std::string>{"短信"});
    RunLoop::main().post([sheet] { sheet->showInView(nullptr); });
    RunLoop::main().runOnce();
    ASSERT_TRUE(console_.hasUntoldEvents());
    out_.str("");
    console_.reportEvents();
    EXPECT_EQ(out_.str(), "raised ActionSheet \"\" \"\" [0] 短信 [1] 取消\n");
    EXPECT_EQ(run("wait 0"), "waited 0 s\n");
    form->removeFromSuperview();
}

// Started with --push-token, the system answers the application's registration on a later turn of the
// loop, and answers every registration, not only the first.
TEST_F(ConsoleTest, AnIssuedTokenAnswersEachRegistrationOnALaterTurn) {
    RemoteNotifications& system = RemoteNotifications::shared();
    system.registerForRemoteNotifications(RemoteNotificationTypeAlert);
    RunLoop::main().runOnce();
    EXPECT_EQ(token_, "") << "no token issued, none delivered";

    system.issueTokenOnRegistration(std::string("\x01\x02", 2));
    for (int registration = 0; registration < 2; ++registration) {
        token_.clear();
        system.registerForRemoteNotifications(RemoteNotificationTypeAlert);
        EXPECT_EQ(token_, "") << "the system answers on a later turn, never inside the request";
        RunLoop::main().runOnce();
        EXPECT_EQ(token_, std::string("\x01\x02", 2));
    }
}

// A push carries 4 KB of JSON at most, as a phone's push service takes it: a longer one is refused with a
// word and a log line, and never reaches the application.
TEST_F(ConsoleTest, APushLongerThanAPushCarriesIsRefused) {
    const std::string body(kLongestPushPayload, 'a');
    EXPECT_EQ(run(R"(push {"tabID":"1003","mainBody":")" + body + "\"}"),
              "error: the push's payload is 4126 bytes of JSON, more than the 4096 a push carries: the push "
              "service refuses it, and nothing reached the application\n");
    EXPECT_TRUE(pushes_.empty());
    const std::string fits(kLongestPushPayload - 30, 'a');
    EXPECT_EQ(run(R"(push {"tabID":"1003",  "mainBody":")" + fits + "\"}"), "push delivered\n");
    EXPECT_EQ(pushes_.size(), 1U);
}

// A URL the application opens is told as every answer tells a text: quoted, its quotes escaped (a QR
// code's text may hold quotes and blanks).
TEST_F(ConsoleTest, AnOpenedUrlIsToldQuoted) {
    Application::shared().setOpenableSchemes({"tel"});
    Application::shared().openURL("tel://0571 \"8888\"");
    Application::shared().openURL("weixin://a b");
    EXPECT_EQ(run("wait 0"),
              "waited 0 s\nopened \"tel://0571 \\\"8888\\\"\"\nno application opens \"weixin://a b\"\n");
}

TEST_F(ConsoleTest, DeviceEventsReachTheApplication) {
    EXPECT_EQ(run(R"(push {"tabID":"1003","mainBody":"新茶到了"})"), "push delivered\n");
    ASSERT_EQ(pushes_.size(), 1u);
    EXPECT_EQ(pushes_[0]["mainBody"], "新茶到了");
    const std::string hex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    EXPECT_EQ(run("token " + hex), "token delivered\n");
    EXPECT_EQ(token_, *bytesFromHex(hex));
    EXPECT_EQ(run("background"), "in the background\n");
    EXPECT_EQ(Application::shared().state(), ApplicationState::Background);
    EXPECT_EQ(run("foreground"), "active\n");
    EXPECT_EQ(Application::shared().state(), ApplicationState::Active);

    // Switching the network the way it already is says so, and nobody hears of a change.
    int losses = 0;
    int returns = 0;
    platform::NotificationObservations observations;
    observations.observe(platform::kNetworkNotReachableNotification, [&](const auto&) { ++losses; });
    observations.observe(platform::kNetworkReachableNotification, [&](const auto&) { ++returns; });
    EXPECT_EQ(run("network on"), "the network was on already: requests go out\n");
    EXPECT_EQ(run("network off"),
              "network lost: requests, downloads and uploads now fail at once as unreachable\n");
    EXPECT_EQ(run("network off"),
              "the network was off already: requests, downloads and uploads fail at once as unreachable\n");
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(platform::Reachability::shared().isReachable());
    EXPECT_EQ(run("network on"), "network back: requests go out again\n");
    EXPECT_TRUE(platform::Reachability::shared().isReachable());
    EXPECT_EQ(returns, 1);
}

// A screen that lets the interface turn but shows in portrait only.
class PortraitOnlyScreen : public ViewController {
  public:
    unsigned supportedInterfaceOrientations() const override { return InterfaceOrientationMask::Portrait; }
};

// The answer says whether the interface turned with the device, and the window as it then shows: on its
// side, wider than high.
TEST_F(ConsoleTest, RotateSaysWhetherTheScreenTurned) {
    const std::string window = ", the window 320 × 480\n";
    const std::string sideways = ", the window 480 × 320\n";
    showInKeyWindow(std::make_shared<PortraitOnlyScreen>());
    EXPECT_EQ(run("rotate landscape"),
              "held landscape; the screen stays in portrait (the screen on top is portrait only)" + window);
    EXPECT_EQ(Device::currentDevice().orientation(), DeviceOrientation::LandscapeLeft);
    showInKeyWindow(std::make_shared<ViewController>());
    const std::pair<std::string, std::string> turns[] = {
        {"rotate landscape", "held landscape; the screen turns to landscape" + sideways},
        {"rotate landscape", "held landscape; the screen stays in landscape" + sideways},
        {"rotate portrait", "held portrait; the screen turns to portrait" + window},
        {"rotate portrait", "held portrait; the screen stays in portrait" + window},
    };
    for (const auto& [line, answer] : turns) {
        EXPECT_EQ(run(line), answer) << line;
    }
}

// A screen that turns closes while the device is held landscape: the portrait-only screen shown again
// brings the interface back to portrait, and the answers tell the device's way from the interface's.
TEST_F(ConsoleTest, RotateAfterATurningScreenClosedSaysWhatTheScreenDoes) {
    const std::string window = ", the window 320 × 480\n";
    const auto list = std::make_shared<PortraitOnlyScreen>();
    showInKeyWindow(list);
    list->presentViewController(std::make_shared<ViewController>(), false);
    EXPECT_EQ(run("rotate landscape"),
              "held landscape; the screen turns to landscape, the window 480 × 320\n");
    list->dismissViewController(false);
    EXPECT_EQ(Device::currentDevice().interfaceOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(Device::currentDevice().orientation(), DeviceOrientation::LandscapeLeft);
    const std::pair<std::string, std::string> turns[] = {
        {"rotate landscape",
         "held landscape; the screen stays in portrait (the screen on top is portrait only)" + window},
        {"rotate portrait", "held portrait; the screen stays in portrait" + window},
    };
    for (const auto& [line, answer] : turns) {
        EXPECT_EQ(run(line), answer) << line;
    }
}

TEST_F(ConsoleTest, BadInputGetsAClearErrorAndTheConsoleGoesOn) {
    struct Case {
        std::string line;
        std::string error;
    };
    for (const Case& c :
         {Case{"fly", "error: unknown command \"fly\" (help lists the commands)\n"},
          Case{"push [1]", "error: push needs a JSON object"},
          Case{"push {bad", "error: push needs a JSON object"},
          Case{"token xyz", "error: token needs the token as hexadecimal digits\n"},
          Case{"token a1b2c3",
               "error: a device token is 32 bytes (64 hexadecimal digits), not 3: nothing was "
               "delivered\n"},
          Case{"token " + std::string(100'000, 'a'),
               "error: a device token is 32 bytes (64 hexadecimal digits), not 50000"},
          Case{"location 91 0", "error: location needs a latitude"},
          Case{"wait soon", "error: wait needs a number of seconds from 0 to 3600\n"},
          Case{"wait 1e10", "error: wait needs a number of seconds from 0 to 3600\n"},
          Case{"wait 1e300", "error: wait needs a number of seconds from 0 to 3600\n"},
          Case{"wait -1", "error: wait needs a number of seconds from 0 to 3600\n"},
          Case{"wait inf", "error: wait needs a number of seconds from 0 to 3600\n"},
          Case{"scroll 1", "error: scroll needs two numbers: DX DY"},
          Case{"swipe sideways", "error: swipe needs a direction: left, right, up or down"},
          Case{"answer 0", "error: no alert to answer\n"},
          Case{"network maybe", "error: network needs on or off\n"}}) {
        EXPECT_EQ(run(c.line).rfind(c.error, 0), 0u) << c.line;
    }
    EXPECT_EQ(console_.errorCount(), 16);
    EXPECT_TRUE(token_.empty()) << "no token refused was delivered";
    EXPECT_EQ(run("# a comment"), "");
    EXPECT_TRUE(console_.execute("help"));
    EXPECT_FALSE(console_.execute("quit"));
}

// A picture that zooms, and counts the double taps it is given.
class ZoomingPicture final : public ScrollViewDelegate {
  public:
    View* viewForZooming(ScrollView&) override { return picture.get(); }
    std::shared_ptr<ImageView> picture = std::make_shared<ImageView>(Rect(0, 0, 100, 100));
    int doubleTaps = 0;
};

// Ctrl-C at the terminal reaches the console from the run loop the running wait turns.
TEST_F(ConsoleTest, AnInterruptEndsTheRunningWaitOnly) {
    RunLoop::main().post([this] {
        clock().advance(Duration(2.5));
        console_.interrupt();
    });
    EXPECT_EQ(run("wait 20"), "wait stopped after 2.5 of 20 s\n");
    RunLoop::main().post([this] { console_.interrupt(); });
    EXPECT_EQ(run("wait until Farewell"), "wait until \"Farewell\" stopped after 0.0 s\n");
    EXPECT_EQ(run("wait 0"), "waited 0 s\n");
}

TEST_F(ConsoleTest, PinchZoomsTheFrontScrollViewAndDoubleTapReachesItsRecogniser) {
    ZoomingPicture zooming;
    auto scrollView = std::make_shared<ScrollView>(Rect(0, 250, 320, 150));
    scrollView->setMaximumZoomScale(3);
    scrollView->setDelegate(&zooming);
    scrollView->addSubview(zooming.picture);
    scrollView->setTag(9);
    auto doubleTap =
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++zooming.doubleTaps; });
    doubleTap->setNumberOfTapsRequired(2);
    scrollView->addGestureRecognizer(doubleTap);
    home_->view()->addSubview(scrollView);

    EXPECT_EQ(run("pinch 2"), "zoomed to 2\n");
    EXPECT_EQ(run("pinch 10"), "zoomed to 3\n");  // held at the largest zoom
    EXPECT_EQ(run("doubletap #9").rfind("double-tapped", 0), 0u);
    EXPECT_EQ(zooming.doubleTaps, 1);
    EXPECT_NE(run("pinch none").find("pinch needs a scale"), std::string::npos);
    scrollView->setDelegate(nullptr);
}

TEST_F(ConsoleTest, ScriptsEchoEachCommandAndStopAtQuit) {
    std::istringstream script("# the tour\n\ntap Open\nfly\nquit\ntap Open\n");
    std::ostringstream session;
    Console console(session);
    EXPECT_EQ(runScript(console, script, session, [] { return false; }), 1);
    EXPECT_EQ(session.str(),
              "> tap Open\ntapped \"Open\"\n> fly\nerror: unknown command \"fly\" (help lists the commands)\n"
              "> quit\nbye\n");
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);  // the line after "quit" never ran
}

// A signal that ends the run comes while a command runs: the script stops after it.
TEST_F(ConsoleTest, AScriptStopsOnceTheRunEnds) {
    std::istringstream script("tap Open\nfly\n");
    std::ostringstream session;
    Console console(session);
    bool runEnds = false;  // the run ends during the first command
    EXPECT_EQ(runScript(console, script, session, [&runEnds] { return std::exchange(runEnds, true); }), 0);
    EXPECT_EQ(session.str(), "> tap Open\ntapped \"Open\"\n");
}

// A script line longer than any command takes is refused as soon as it is and skipped to its end, read a
// piece at a time; the lines after it run. A line that never ends (a device read as a script) is never
// held whole, and the run may end while it is being skipped.
TEST_F(ConsoleTest, AScriptLineTooLongIsRefusedAndSkippedToItsEnd) {
    std::istringstream script("tap Open\n" + std::string(kLongestConsoleLine + 1, 'x') + "\nfly\n");
    std::ostringstream session;
    Console console(session);
    EXPECT_EQ(runScript(console, script, session, [] { return false; }), 2);
    EXPECT_EQ(session.str(), "> tap Open\ntapped \"Open\"\nerror: " + longLineRefusal() +
                                 "\n> fly\nerror: unknown command \"fly\" (help lists the commands)\n");

    // Zero bytes without end, as /dev/zero gives them, counted as they are read.
    class EndlessZeros final : public std::streambuf {
      public:
        std::size_t given = 0;

      protected:
        int_type underflow() override {
            given += zeros_.size();
            setg(zeros_.data(), zeros_.data(), zeros_.data() + zeros_.size());
            return 0;
        }

      private:
        std::array<char, 4096> zeros_{};
    } zeros;
    std::istream endless(&zeros);
    std::ostringstream skipped;
    Console skipping(skipped);
    constexpr std::size_t kReadBeforeTheEnd = 16 * 1024 * 1024;
    EXPECT_EQ(runScript(skipping, endless, skipped, [&zeros] { return zeros.given > kReadBeforeTheEnd; }), 1);
    EXPECT_EQ(skipped.str(), "error: " + longLineRefusal() + "\n");
    EXPECT_LT(zeros.given, kReadBeforeTheEnd + 8192);
}

// A missing script, or a folder given as one (it would read as an empty script and end "well"), is
// refused before the application starts; a file, a device or a pipe is taken.
TEST(ScriptProblem, OnlyWhatCanBeReadServesAsAScript) {
    const vorn::testing::TempFolder folder;
    const std::string script = folder.write("tour.vornia", "screen\n");
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {script, std::nullopt},
        {"/dev/null", std::nullopt},
        {folder.file("missing.vornia"), "there is no such file"},
        {"", "there is no such file"},
        {folder.path(), "it is a folder"},
        {script + "/inside", std::error_code(ENOTDIR, std::generic_category()).message()},
    };
    for (const auto& [path, problem] : cases) {
        EXPECT_EQ(scriptProblem(path), problem) << path;
    }
}

}  // namespace
}  // namespace vorn::runtime
