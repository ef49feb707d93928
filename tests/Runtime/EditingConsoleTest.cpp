#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "Classes/Widgets/VornStatusView.h"
#include "Library/RShareKit/Sharer/Microblog/OAuthAuthorizePage.h"
#include "Platform/Device/MapsApplication.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Device/PhotoAlbum.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Sdk/AlipaySDK.h"
#include "Platform/Sdk/MailComposeViewController.h"
#include "Platform/Sdk/MessageComposeViewController.h"
#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/TextInput.h"
#include "tests/Runtime/ConsoleFixture.h"

namespace vorn::runtime {
namespace {

using namespace vorn::platform;

// A field that takes at most eleven characters, as a phone number field does.
class ElevenAtMost final : public TextInputDelegate {
  public:
    bool shouldChangeText(TextInput& input, std::size_t /*start*/, std::size_t length,
                          std::string_view replacement) override {
        ++asked;
        return !refuseAll &&
               (replacement.size() <= length || input.text().size() - length + replacement.size() <= 11);
    }
    int asked = 0;
    bool refuseAll = false;
};

// An order form's row: a caption laid over the phone field, and a name field captioned on its left.
class EditingConsoleTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        screen_ = std::make_shared<ViewController>();
        auto row = std::make_shared<View>(Rect(10, 100, 300, 40));
        auto caption = std::make_shared<Label>(Rect(8, 0, 284, 40));
        caption->setText("收货人电话");
        caption->setHidden(true);  // the form hides it while the field holds text
        phone_ = std::make_shared<TextField>(Rect(8, 0, 284, 40));
        phone_->setText("王小明13800001234");
        phone_->setTag(1001);
        phone_->setDelegate(&limit_);
        row->addSubview(caption);
        row->addSubview(phone_);
        auto nameCaption = std::make_shared<Label>(Rect(10, 160, 60, 30));
        nameCaption->setText("姓名：");
        name_ = std::make_shared<TextField>(Rect(80, 160, 200, 30));
        name_->setPlaceholder("请输入姓名");
        screen_->view()->addSubview(row);
        screen_->view()->addSubview(nameCaption);
        screen_->view()->addSubview(name_);
        showInKeyWindow(std::make_shared<NavigationController>(screen_));
    }

    ElevenAtMost limit_;
    std::shared_ptr<ViewController> screen_;
    std::shared_ptr<TextField> phone_;
    std::shared_ptr<TextField> name_;
};

TEST_F(EditingConsoleTest, AWrongNumberIsDeletedOrSelectedAndTypedOver) {
    EXPECT_EQ(run("delete"), "error: no field has the focus (tap one first)\n");
    ASSERT_TRUE(phone_->becomeFirstResponder());
    EXPECT_EQ(run("delete 4"),
              "pressed delete 4 time(s) in the TextField \"收货人电话\" #1001: it holds \"王小明1380000\"\n");
    EXPECT_EQ(limit_.asked, 4);  // each press asked the field's delegate
    EXPECT_EQ(run("selectall"),
              "selected all of the TextField \"收货人电话\" #1001 (\"王小明1380000\"): the "
              "next key typed or deleted replaces it\n");
    EXPECT_EQ(run("type 13900001111"), "typed into the TextField \"收货人电话\" #1001\n");
    EXPECT_EQ(phone_->text(), "13900001111");
    // The field's limit holds for the console's keys too.
    run("type 2");
    EXPECT_EQ(phone_->text(), "13900001111");
    EXPECT_EQ(run("backspace 20"),
              "pressed delete 11 time(s) in the TextField \"收货人电话\" #1001: it is empty\n");
    EXPECT_EQ(run("delete"), "nothing to delete: the TextField \"收货人电话\" #1001 is empty\n");
    EXPECT_EQ(run("selectall"), "the TextField \"收货人电话\" #1001 holds no text to select\n");
    run("type 1");
    limit_.refuseAll = true;
    EXPECT_EQ(run("delete"), "the TextField \"收货人电话\" #1001 refused the delete key: it holds \"1\"\n");
}

TEST_F(EditingConsoleTest, BadDeleteCountsAreRefused) {
    ASSERT_TRUE(phone_->becomeFirstResponder());
    for (const char* line : {"delete 0", "delete -1", "delete two", "delete 1001", "backspace 1 2"}) {
        const std::string answer = run(line);
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << line << ": " << answer;
        EXPECT_NE(answer.find("from 1 to 1000"), std::string::npos) << answer;
    }
    EXPECT_EQ(run("selectall now"),
              "error: selectall takes nothing: it selects the text of the field that has the focus\n");
    EXPECT_EQ(phone_->text(), "王小明13800001234");
}

TEST_F(EditingConsoleTest, ADoubleTapOnAFieldFocusesItAndSelectsItsText) {
    EXPECT_EQ(run("doubletap #1001"),
              "double-tapped \"王小明13800001234\": selected all of the TextField "
              "\"收货人电话\" #1001 (\"王小明13800001234\"): the next key typed or deleted replaces it\n");
    EXPECT_TRUE(phone_->isFirstResponder());
    run("delete");
    EXPECT_EQ(phone_->text(), "");
}

// A subject field that returns only while it holds at most four characters, with an alert otherwise,
// ending its own editing when it returns; and a note whose line break puts the keyboard away.
class ReturnChecks final : public TextInputDelegate {
  public:
    bool shouldReturn(TextInput& input) override {
        if (utf8Characters(input.text()).size() > 4) {
            tooLong = std::make_shared<AlertView>("提示", "标题过长", nullptr, "确定");
            tooLong->show();
            return false;
        }
        input.resignFirstResponder();
        return true;
    }
    bool shouldChangeText(TextInput& input, std::size_t, std::size_t, std::string_view replacement) override {
        if (replacement == "\n" && hidesOnLineBreak) {
            input.resignFirstResponder();
        }
        return !refusesLineBreaks || replacement != "\n";
    }
    std::shared_ptr<AlertView> tooLong;
    bool hidesOnLineBreak = false;
    bool refusesLineBreaks = false;
};

// The return key on the focused field: a text field asks its screen, which may refuse with an alert and
// keep the keyboard, or end the editing; a field without a screen to ask returns and keeps the focus; a
// text view takes a line break through its editing path.
TEST_F(EditingConsoleTest, TheReturnKeyAsksTheFieldsScreenOrBreaksTheLine) {
    EXPECT_EQ(run("return"), "error: no field has the focus (tap one first)\n");
    ReturnChecks checks;
    name_->setDelegate(&checks);
    ASSERT_TRUE(name_->becomeFirstResponder());
    EXPECT_EQ(run("return now"),
              "error: return takes nothing: it presses the return key of the field that has the focus\n");
    run("type 春茶上市了吗");
    EXPECT_EQ(run("return"),
              "pressed return in the TextField \"姓名：\": it refused to return, it keeps the focus\n"
              "raised AlertView \"提示\" \"标题过长\" [0] 确定\n");
    run("answer 0");
    run("delete 2");
    EXPECT_EQ(run("return"), "pressed return in the TextField \"姓名：\": its editing ended\n");
    EXPECT_FALSE(name_->isFirstResponder());
    EXPECT_EQ(name_->text(), "春茶上市");

    name_->setDelegate(nullptr);
    ASSERT_TRUE(name_->becomeFirstResponder());
    EXPECT_EQ(run("return"), "pressed return in the TextField \"姓名：\": it keeps the focus\n");

    auto note = std::make_shared<TextView>(Rect(10, 300, 300, 80));
    note->setText("先泡一分钟");
    note->setDelegate(&checks);
    screen_->view()->addSubview(note);
    ASSERT_TRUE(note->becomeFirstResponder());
    EXPECT_EQ(run("return"), "pressed return in the TextView: a line break went in, it keeps the focus\n");
    EXPECT_EQ(note->text(), "先泡一分钟\n");
    checks.refusesLineBreaks = true;
    EXPECT_EQ(run("return"),
              "pressed return in the TextView: it refused the line break, it keeps the focus\n");
    checks.refusesLineBreaks = false;
    checks.hidesOnLineBreak = true;
    EXPECT_EQ(run("return"), "pressed return in the TextView: a line break went in, its editing ended\n");
    EXPECT_EQ(note->text(), "先泡一分钟\n\n");
}

// A field is named as a person finds it on the form, whatever it holds: by the caption on its left, else
// its placeholder, else a hint laid over it a little in from its edge (a text view's, also one laid over
// the bordered frame the text view sits in, as a reply box's), with its tag; a label on its right is no
// caption. Every field here already holds text, which hides a placeholder.
TEST_F(EditingConsoleTest, AnswersNameAFieldByItsCaptionPlaceholderOrHintWhateverItHolds) {
    struct Case {
        std::string caption;  // a label, empty for none
        Rect captionFrame;
        std::string placeholder;
        bool multiline;
        int tag;
        std::string name;
        bool framed = false;  // the field sits in a frame of its own in the row, the caption beside the frame
    };
    const Case cases[] = {
        {"姓名：", {0, 0, 60, 30}, "请输入姓名", false, 2001, "the TextField \"姓名：\" #2001"},
        {"", {}, "标题", false, 2001, "the TextField \"标题\" #2001"},
        {"内容", {6, 4, 200, 20}, "", true, 0, "the TextView \"内容\""},
        {"回复内容", {12, 8, 200, 36}, "", true, 0, "the TextView \"回复内容\"", true},
        {"元", {280, 0, 20, 30}, "", false, 2004, "the TextField #2004"},
        {"", {}, "", false, 0, "the TextField"},
    };
    for (const Case& form : cases) {
        SCOPED_TRACE(form.name);
        auto row = std::make_shared<View>(Rect(10, 300, 300, 120));
        std::shared_ptr<TextInput> field;
        if (form.multiline) {
            field = std::make_shared<TextView>(Rect(2, 1, 296, 118));
        } else {
            field = std::make_shared<TextField>(Rect(70, 0, 200, 30));
        }
        field->setText("白茶");
        field->setPlaceholder(form.placeholder);
        field->setTag(form.tag);
        if (form.framed) {
            auto frame = std::make_shared<View>(Rect(8, 8, 284, 36));
            field->setFrame(Rect(2, 0.5, 280, 35));
            frame->addSubview(field);
            row->addSubview(frame);
        } else {
            row->addSubview(field);
        }
        if (!form.caption.empty()) {
            auto caption = std::make_shared<Label>(form.captionFrame);
            caption->setText(form.caption);
            row->addSubview(caption);
        }
        screen_->view()->addSubview(row);
        ASSERT_TRUE(field->becomeFirstResponder());
        EXPECT_EQ(run("type 怎么存"), "typed into " + form.name + "\n");
        EXPECT_EQ(run("delete"), "pressed delete 1 time(s) in " + form.name + ": it holds \"白茶怎么\"\n");
        row->removeFromSuperview();
    }
}

// A required field's caption shrinks to fit a long title and its mark "*" stands between it and the input,
// nearer the input than the caption's words: the field still goes by the caption. A caption of marks
// alone names nothing; the field goes by its placeholder, else its kind.
TEST_F(EditingConsoleTest, AFieldGoesByItsCaptionsWordsNotByItsRequiredMark) {
    struct Case {
        std::string caption;
        bool multiline;
        std::string placeholder;
        std::string name;
    };
    const Case cases[] = {
        {"联系人姓名", false, "", "the TextField \"联系人姓名\" #2001"},
        {"您对本店的建议", true, "", "the TextView \"您对本店的建议\" #2001"},
        {"", false, "请输入", "the TextField \"请输入\" #2001"},
        {"：", false, "", "the TextField #2001"},
    };
    for (const Case& form : cases) {
        SCOPED_TRACE(form.name);
        auto row = std::make_shared<View>(Rect(0, 300, 320, 100));
        auto caption = std::make_shared<Label>(Rect(10, 5, 62, 30));  // narrowed to fit beside the mark
        caption->setText(form.caption);
        auto mark = std::make_shared<Label>(Rect(72, 9, 6, 30));
        mark->setText("*");
        std::shared_ptr<TextInput> field;
        if (form.multiline) {
            field = std::make_shared<TextView>(Rect(80, 0, 230, 100));
        } else {
            field = std::make_shared<TextField>(Rect(80, 0, 230, 40));
        }
        field->setPlaceholder(form.placeholder);
        field->setTag(2001);
        row->addSubview(caption);
        row->addSubview(mark);
        row->addSubview(field);
        screen_->view()->addSubview(row);
        EXPECT_EQ(run("tap #2001"), "tapped " + form.name + "\n");
        EXPECT_EQ(run("type 张三"), "typed into " + form.name + "\n");
        row->removeFromSuperview();
    }
}

// A finger put on a field at a point names it as `type` does: by its caption (or placeholder) and tag,
// not by the text it holds.
TEST_F(EditingConsoleTest, ATapAtAPointOnAFieldNamesItByItsCaption) {
    EXPECT_EQ(run("tap at 30 184"), "tapped the TextField \"收货人电话\" #1001 at 30,184\n");
    EXPECT_TRUE(phone_->isFirstResponder());
    EXPECT_EQ(run("tap at 100 244"), "tapped the TextField \"姓名：\" at 100,244\n");
    screen_->view()->subviews()[1]->removeFromSuperview();  // the name's caption
    EXPECT_EQ(run("tap at 100 244"), "tapped the TextField \"请输入姓名\" at 100,244\n");
}

// Messages that go by themselves, and hand-offs to other applications, are told after the answer of the
// command during which they happened, even when they are gone by then.
TEST_F(EditingConsoleTest, PassingMessagesAndOpenedAddressesAreTold) {
    Application::shared().setOpenableSchemes({"tel"});
    auto toast = std::make_shared<VornStatusView>();
    auto submit = std::make_shared<Button>(Rect(10, 300, 100, 40));
    submit->setTitle("提交");
    submit->addTarget(this, ControlEvent::TouchUpInside, [toast](Control&) {
        ProgressHud::shared()->showSuccess("提交成功");
        Application::shared().openURL("tel://057188880000");
        Application::shared().openURL("baidumap://map/direction?origin=here");
        toast->showWithStatus("已收藏", 0.5);
        MapsApplication::shared().openMapsWithItems({{{30.2, 120.1}, "我的位置"}, {{30.3, 120.2}, "西湖店"}},
                                                    {.directionsMode = DirectionsMode::Driving});
    });
    screen_->view()->addSubview(submit);
    EXPECT_EQ(run("tap 提交"),
              "tapped \"提交\"\nmessage: 提交成功\nopened \"tel://057188880000\"\n"
              "no application opens \"baidumap://map/direction?origin=here\"\nmessage: 已收藏\n"
              "opened the maps application: \"我的位置\" to \"西湖店\"\n");
    EXPECT_EQ(run("wait 0"), "waited 0 s\n");  // each is told once
    RunLoop::main().post([] { ProgressHud::shared()->showError("网络错误"); });
    EXPECT_EQ(run("wait 0"), "waited 0 s\nmessage: 网络错误\n");
    // One that comes while the console waits for a command is held until told (a terminal tells it at
    // once, above the line being typed).
    RunLoop::main().post([] { ProgressHud::shared()->showError("连接已断开"); });
    RunLoop::main().runOnce();
    EXPECT_TRUE(console_.hasUntoldEvents());
    out_.str("");
    console_.reportEvents();
    EXPECT_EQ(out_.str(), "message: 连接已断开\n");
    EXPECT_FALSE(console_.hasUntoldEvents());
    ProgressHud::shared()->show("加载中...");  // a spinner is progress, not a message
    EXPECT_EQ(run("wait 0"), "waited 0 s\n");
    ProgressHud::shared()->dismiss();
}

// The hand-offs that need no answer say what they did, and one to WeChat that it now waits for the
// person's answer there.
TEST_F(EditingConsoleTest, HandOffsToTheAlbumThePasteboardAndWeChatAreTold) {
    PhotoAlbum::shared().reset();
    WeChatApi::shared().reset();
    WeChatApi::shared().registerApp("wx0001", "demo");
    const std::string picture = "png";
    const std::pair<std::string, std::function<void()>> handOffs[] = {
        {"保存到相册",
         [&] {
             PhotoAlbum::shared().writeImage(picture, {});
         }},
        {"复制",
         [] {
             Pasteboard::general().setString("新茶到了 http://example.com/tea");
         }},
        {"微信",
         [] {
             WeChatApi::shared().sendReq({.textOnly = true, .text = "新茶到了"});
         }},
        {"朋友圈",
         [] {
             WeChatApi::shared().sendReq({.scene = WeChatRequest::kTimeline, .title = "西湖龙井"});
         }},
    };
    double y = 200;
    for (const auto& [title, handOff] : handOffs) {
        auto button = std::make_shared<Button>(Rect(10, y += 45, 100, 40));
        button->setTitle(title);
        button->addTarget(this, ControlEvent::TouchUpInside, [handOff](Control&) { handOff(); });
        screen_->view()->addSubview(button);
    }
    EXPECT_EQ(run("tap 保存到相册"), "tapped \"保存到相册\"\nsaved a picture to the album\n");
    PhotoAlbum::shared().failWrites("no room");
    EXPECT_EQ(run("tap 保存到相册"), "tapped \"保存到相册\"\nthe album did not take the picture: no room\n");
    EXPECT_EQ(run("tap 复制"),
              "tapped \"复制\"\ncopied: the pasteboard holds \"新茶到了 http://example.com/tea\"\n");
    EXPECT_EQ(
        run("tap 微信"),
        "tapped \"微信\"\nhanded to WeChat for a chat: \"新茶到了\" (it waits for wechat ok|fail|cancel)\n");
    EXPECT_EQ(run("wechat ok"), "WeChat answered ok\n");
    EXPECT_EQ(run("tap 朋友圈"),
              "tapped \"朋友圈\"\nhanded to WeChat for the timeline: \"西湖龙井\" (it waits "
              "for wechat ok|fail|cancel)\n");
    WeChatApi::shared().reset();
    EXPECT_EQ(run("tap 微信"), "tapped \"微信\"\n");  // no application id: WeChat took nothing, holds nobody
    PhotoAlbum::shared().reset();
    Pasteboard::general().reset();
}

// The hand-offs that need the person's answer elsewhere name, as they come, the command that gives it: a
// payment, a message QQ takes, a composer, the picture picker, a microblog's login page. `back` on a
// composer or a picker, which show no back button, names the answer too, and so it does while QQ is in
// front.
TEST_F(EditingConsoleTest, HandOffsNameTheAnswerTheyWaitFor) {
    AlipaySDK::defaultService().reset();
    QQApi::shared().reset();
    QQApi::shared().registerApp("100424468");
    const auto present = [this](std::shared_ptr<ViewController> screen) {
        return [this, screen] {
            screen_->presentViewController(screen, false);
        };
    };
    auto message = std::make_shared<MessageComposeViewController>();
    message->setBody("西湖龙井 http://example.com/tea");
    auto mail = std::make_shared<MailComposeViewController>();
    mail->setSubject("新茶到了");
    mail->setToRecipients({"tea@example.com"});
    auto loginPage = std::make_shared<sharekit::OAuthAuthorizePage>(
        "新浪微博", "http://127.0.0.1:9/oauth2/authorize",
        sharekit::FormFields{{"redirect_uri", "http://example.com/back"}, {"state", "s1"}},
        std::weak_ptr<sharekit::OAuthAuthorizePageDelegate>());
    struct Case {
        std::string title;
        std::function<void()> handOff;
        std::string told;
        std::string back;   // what `back` answers over the screen handed to, if it leaves one
        std::string leave;  // the answer that hands back to the application, where another one holds it
    };
    const Case cases[] = {
        {"QQ好友", [] { QQApi::shared().sendReq({.url = "http://example.com/p/2001", .title = "西湖龙井"}); },
         "handed to QQ for a friend: \"西湖龙井\" http://example.com/p/2001 (it waits for qq sent|cancel)",
         "QQ is in front: it waits for qq sent|cancel; nothing reached the application", "qq sent"},
        {"QQ空间", [] { QQApi::shared().sendReq({.target = QQRequest::Target::Qzone, .title = "西湖龙井"}); },
         "handed to QQ for Qzone: \"西湖龙井\" (it waits for qq sent|cancel)",
         "QQ is in front: it waits for qq sent|cancel; nothing reached the application", "qq cancel"},
        {"短信", present(message),
         "opened the text-message composer: \"西湖龙井 http://example.com/tea\" (it waits for compose "
         "sent|failed|cancelled)",
         "the text-message composer shows no back button: it waits for compose sent|failed|cancelled; "
         "nothing "
         "went back"},
        {"邮件", present(mail),
         "opened the mail composer: \"新茶到了\" to tea@example.com (it waits for compose "
         "sent|saved|failed|cancelled)",
         "the mail composer shows no back button: it waits for compose sent|saved|failed|cancelled; nothing "
         "went "
         "back"},
        {"拍照", present(std::make_shared<ImagePickerController>(ImagePickerSource::Camera)),
         "opened the camera (it waits for pick FILE|cancel)",
         "the camera shows no back button: it waits for pick FILE|cancel; nothing went back"},
        {"从相册选择", present(std::make_shared<ImagePickerController>(ImagePickerSource::PhotoLibrary)),
         "opened the photo album's picture picker (it waits for pick FILE|cancel)",
         "the photo album's picture picker shows no back button: it waits for pick FILE|cancel; nothing went "
         "back"},
        {"新浪微博", present(std::make_shared<NavigationController>(loginPage)),
         "opened the 新浪微博 login page (it waits for microblog allow|deny|cancel)", ""},
        {"支付宝支付",
         [] {
             AlipaySDK::defaultService().payOrder(
                 R"(partner="2088"&out_trade_no="T1"&subject="龙井%26白茶"&total_fee="168.00"&sign="x")",
                 "demo", {});
         },
         "handed to the payment application: \"龙井&白茶\", total 168.00 (it waits for pay success|fail)",
         ""},  // last: the payment stays held
    };
    auto button = std::make_shared<Button>(Rect(10, 250, 120, 40));
    screen_->view()->addSubview(button);
    for (const Case& handOff : cases) {
        SCOPED_TRACE(handOff.title);
        button->setTitle(handOff.title);
        button->removeTarget(this);
        button->addTarget(this, ControlEvent::TouchUpInside, [&handOff](Control&) { handOff.handOff(); });
        EXPECT_EQ(run("tap " + handOff.title), "tapped \"" + handOff.title + "\"\n" + handOff.told + "\n");
        if (!handOff.back.empty()) {
            EXPECT_EQ(run("back"), handOff.back + "\n");
        }
        if (!handOff.leave.empty()) {
            run(handOff.leave);
        }
        screen_->dismissViewController(false);
        RunLoop::main().runOnce();
    }
    ASSERT_TRUE(AlipaySDK::defaultService().pendingPayment());
    EXPECT_EQ(QQApi::shared().sentRequests().size(), 2u);
    AlipaySDK::defaultService().reset();
    QQApi::shared().reset();
}

// A composer answers once, as the phone's does: answers given while it closes (a script's lines come at
// once) are refused as a closing picker refuses a pick, and its delegate hears one result.
TEST_F(EditingConsoleTest, AComposerTakesOneAnswer) {
    struct Listener final : MessageComposeDelegate, MailComposeDelegate {
        void didFinish(MessageComposeViewController& composer, MessageComposeResult result) override {
            heard.push_back(static_cast<int>(result));
            composer.dismissViewController(true);
        }
        void didFinish(MailComposeViewController& composer, MailComposeResult result) override {
            heard.push_back(static_cast<int>(result));
            composer.dismissViewController(true);
        }
        std::vector<int> heard;
    };
    auto message = std::make_shared<MessageComposeViewController>();
    auto mail = std::make_shared<MailComposeViewController>();
    const std::vector<std::shared_ptr<ViewController>> composers = {message, mail};
    for (const auto& composer : composers) {
        Listener listener;
        message->setMessageComposeDelegate(&listener);
        mail->setMailComposeDelegate(&listener);
        screen_->presentViewController(composer, false);
        RunLoop::main().runOnce();
        console_.reportEvents();  // "opened the … composer"
        EXPECT_EQ(run("compose sent"), "the composer finished: sent\n");
        for (const std::string_view again : {"compose sent", "compose failed"}) {
            EXPECT_EQ(run(again),
                      "error: no composer is showing: the last one has finished and is closing\n");
        }
        EXPECT_EQ(listener.heard.size(), 1u);
        clock().advance(Duration(1));  // it closes
        RunLoop::main().runOnce();
        EXPECT_EQ(run("compose sent"), "error: no composer is showing\n");
        EXPECT_EQ(listener.heard.size(), 1u);
    }
}

// While the payment application holds an order the person is there, not in the application: `back` names
// the answer it waits for and nothing goes back. `pay fail` is answered as a failed payment, and says so.
TEST_F(EditingConsoleTest, ThePaymentApplicationHoldsTheApplicationUntilPayAnswers) {
    AlipaySDK::defaultService().reset();
    auto payer = std::make_shared<ViewController>();
    screen_->navigationController()->pushViewController(payer, false);
    RunLoop::main().runOnce();
    std::optional<Dictionary> answered;
    AlipaySDK::defaultService().payOrder(
        R"(partner="2088"&out_trade_no="T1"&subject="龙井"&total_fee="168.00")", "demo",
        [&answered](const Dictionary& result) { answered = result; });
    EXPECT_EQ(run("back"),
              "the payment application is in front: it waits for pay success|fail; nothing reached the "
              "application\n"
              "handed to the payment application: \"龙井\", total 168.00 (it waits for pay success|fail)\n");
    EXPECT_EQ(screen_->navigationController()->topViewController(), payer.get());

    EXPECT_EQ(run("pay fail"), "the payment application failed to pay the order\n");
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(stringForKey(*answered, "resultStatus"), "4000");
    EXPECT_FALSE(AlipaySDK::defaultService().pendingPayment());
    EXPECT_EQ(run("back"), "tapped the back button\n");
    EXPECT_EQ(screen_->navigationController()->topViewController(), screen_.get());
}

}  // namespace
}  // namespace vorn::runtime
