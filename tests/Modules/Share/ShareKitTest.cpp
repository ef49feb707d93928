/*
 * Exercises the share kit from the outside: text helpers, the two ways to pick a sharer, and what
 * each sharer then does. A test puts up a share item through the action sheet menu or the
 * dispatcher, lets the delayed share run, then reads the result from the platform's pasteboard,
 * alerts, presented controllers or recorded WeChat requests. The menu and the dispatcher number
 * the same configured list differently: button 2 of the menu and position 3 of the dispatcher both
 * mean WeChat. Each of the two keeps its own sharers between shares, so the order of steps within
 * a test matters.
 */
#include "tests/Modules/Share/ShareKitTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Library/RShareKit/RShareAction.h"
#include "Library/RShareKit/RSharerActionSheet.h"
#include "Library/RShareKit/RUIGradientView.h"
#include "Library/RShareKit/RUINavigationViewController.h"
#include "Library/RShareKit/Sharer/Email/REmailSharer.h"
#include "Library/RShareKit/Sharer/Message/RMessageSharer.h"
#include "Library/RShareKit/Sharer/WeChat/RWeChatSharer.h"
#include "Library/RShareKit/SharerClasses.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Sdk/MailComposeViewController.h"
#include "Platform/Sdk/MessageComposeViewController.h"
#include "Platform/UI/Application.h"
#include "tests/Support/RepeatedText.h"

namespace vorn::testing {
namespace {

using sharekit::RShareAction;
using sharekit::RShareItem;
using sharekit::RSharer;
using sharekit::RSharerActionSheet;

// The title turns up as the mail subject and the text as what is copied or sent. Params passed by
// a test replace both defaults rather than merge with them, so an item given only a type carries
// no scene.
RShareItem item(Dictionary params = {{"type", "1"}, {"scene", "1"}}) {
    return RShareItem::itemWith("新茶", "龙井上市", smallPicture(), std::move(params));
}

TEST(SharerTextTest, CountsCutsAndEmptyTexts) {
    struct Case {
        std::string text;
        std::int64_t count;
    };
    // The expected values fit a count in halves, rounded up: a narrow character or a blank inside
    // other text is a half, a Chinese character is one, an emoji is two. "茶叶 a" gives 1 + 1 + 0.5
    // + 0.5 = 3, and "茶 " gives 1.5, hence 2. Text made only of blanks counts 0, however long.
    const Case counts[] = {{"", 0},    {"   ", 0},  {"\t\t", 0}, {"a", 1},      {"ab", 1},
                           {"abc", 2}, {"茶叶", 2}, {"茶 ", 2},  {"茶叶 a", 3}, {"😀", 2}};
    for (const Case& c : counts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RSharer::getWordCount(c.text), c.count);
    }
    // A text exactly at the limit stays whole. One over it is cut to three below the limit, so 150
    // characters with limit 140 leave 137, not 140.
    EXPECT_EQ(RSharer::suswordToIndex(repeated("茶", 140), 140), repeated("茶", 140));
    EXPECT_EQ(RSharer::suswordToIndex(repeated("茶", 150), 140), repeated("茶", 137));
    // Never inside a surrogate pair: the cut takes the whole character.
    EXPECT_EQ(RSharer::suswordToIndex("a" + repeated("😀", 80), 141), "a" + repeated("😀", 69));

    // An absent value, a null and a string of blanks all count as empty; blanks around a letter do
    // not make it so.
    EXPECT_TRUE(RSharer::textIsEmpty(platform::absentValue()));
    EXPECT_TRUE(RSharer::textIsEmpty(Dictionary(nullptr)));
    EXPECT_TRUE(RSharer::textIsEmpty(Dictionary(" \n\t")));
    EXPECT_FALSE(RSharer::textIsEmpty(Dictionary(" a ")));
}

class ShareKitTestCase : public ShareKitTest {
  protected:
    // What the application delegate does with a URL the application is opened with.
    static void openedWith(const std::string& url) {
        // Observers hear the URL through this notification, and the settle that follows lets what
        // they set off take place before the caller checks for an alert.
        platform::NotificationCenter::defaultCenter().post("Application_Handle_Url_Notification", url);
        settle();
    }
};

// A sharer that presents a page of its own, as the microblog sharers present their login pages.
class PresentingSharer : public RSharer {
  public:
    void showPage() { presentFromSharer(std::make_shared<platform::ViewController>(), false); }
};

TEST_F(ShareKitTestCase, TheAddressBookAnswerIsRememberedAcrossRuns) {
    EXPECT_FALSE(RSharer::getAddressBookPermission());
    RSharer::setAddressBookPermission(true);
    EXPECT_TRUE(RSharer::getAddressBookPermission());
    // Configuring the environment again with the same folders stands for a new run of the
    // application, so the answer has to come from what was stored there.
    platform::Environment::configure(platform::Environment::bundleFolder(),
                                     platform::Environment::dataFolder());
    EXPECT_TRUE(RSharer::getAddressBookPermission());
    RSharer::setAddressBookPermission(false);
    EXPECT_FALSE(RSharer::getAddressBookPermission());
}

TEST_F(ShareKitTestCase, TheMenuOffersTheEntriesFromTheSecondOnAndSharesThroughTheChosenOne) {
    RSharerActionSheet& menu = RSharerActionSheet::defaultActionSheet();
    menu.show(item(), root_.get());
    // The last two buttons are not sharers: with four sharers offered, button 4 logs out and
    // button 5 cancels. Button n shares through the configured entry n + 1, because the first
    // entry is left out.
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"复制", "短信", "微信", "邮件", "注销服务", "取消"}));
    ASSERT_NE(visibleSheet(), nullptr);
    EXPECT_EQ(visibleSheet()->title(), "分享");

    visibleSheet()->dismissWithClickedButtonIndex(0);
    EXPECT_TRUE(platform::Pasteboard::general().copies().empty());  // half a second later
    // A click only schedules the share. Without this wait the pasteboard would still be empty, as
    // the check just above shows.
    letShareRun();
    EXPECT_EQ(platform::Pasteboard::general().copies(), (std::vector<std::string>{"龙井上市"}));

    // The same sharer serves the next choice; "注销服务" lets the one after make a new one.
    const std::shared_ptr<RSharer> first = menu.sharer("RCopySharer");
    menu.show(item(), root_.get());
    visibleSheet()->dismissWithClickedButtonIndex(0);
    letShareRun();
    EXPECT_EQ(menu.sharer("RCopySharer"), first);
    menu.show(item(), root_.get());
    visibleSheet()->dismissWithClickedButtonIndex(4);
    // Logging out drops the menu's sharer at once, with no wait, and copies nothing.
    EXPECT_EQ(menu.sharer("RCopySharer"), nullptr);
    menu.show(item(), root_.get());
    visibleSheet()->dismissWithClickedButtonIndex(0);
    letShareRun();
    ASSERT_NE(menu.sharer("RCopySharer"), nullptr);
    // The pointer held in first keeps the old sharer alive, so a new one cannot be given the same
    // address and pass for it.
    EXPECT_NE(menu.sharer("RCopySharer"), first);
    EXPECT_EQ(platform::Pasteboard::general().copies().size(), 3U);

    // "取消" shares nothing.
    menu.show(item(), root_.get());
    visibleSheet()->dismissWithClickedButtonIndex(5);
    letShareRun();
    EXPECT_EQ(platform::Pasteboard::general().copies().size(), 3U);
}

TEST_F(ShareKitTestCase, AOneEntryConfigurationGivesTwoButtonsAndTheDispatcherStillReachesIt) {
    writeSharers({{"RCopySharer", "复制"}});
    RSharerActionSheet::defaultActionSheet().show(item(), root_.get());
    // The sole entry is the first one, which the menu skips, so only the two fixed buttons remain.
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"注销服务", "取消"}));

    RShareAction& dispatcher = RShareAction::defaultAction();
    // The dispatcher counts from the first entry, so position 0 reaches the sharer that the menu
    // does not offer.
    EXPECT_TRUE(dispatcher.show(item(), root_.get(), 0));
    letShareRun();
    EXPECT_EQ(platform::Pasteboard::general().string(), "龙井上市");
    // A position outside the list is refused.
    EXPECT_FALSE(dispatcher.show(item(), root_.get(), 1));
    EXPECT_FALSE(dispatcher.show(item(), root_.get(), -1));
    letShareRun();
    // The single copy is the one from position 0; the two refused calls scheduled nothing that
    // could run later.
    EXPECT_EQ(platform::Pasteboard::general().copies().size(), 1U);
}

TEST_F(ShareKitTestCase, APushClosesTheMenuWithoutSharingAndIsHeardOnce) {
    RSharerActionSheet& menu = RSharerActionSheet::defaultActionSheet();
    menu.show(item(), root_.get());
    // Showing the menu a second time must not add a second observer, or one push would be handled
    // twice.
    menu.show(item(), root_.get());
    EXPECT_EQ(
        platform::NotificationCenter::defaultCenter().observerCount("NOTIFICATION_RECEIVE_PUSH_MESSAGE"), 1U);
    platform::NotificationCenter::defaultCenter().post("NOTIFICATION_RECEIVE_PUSH_MESSAGE");
    letShareRun();
    EXPECT_EQ(visibleSheet(), nullptr);
    EXPECT_TRUE(platform::Pasteboard::general().copies().empty());
    // The menu stops listening once it has closed, and the next show has to register it again.
    EXPECT_EQ(
        platform::NotificationCenter::defaultCenter().observerCount("NOTIFICATION_RECEIVE_PUSH_MESSAGE"), 0U);
}

TEST_F(ShareKitTestCase, LoggingOutOfAllServicesMakesEveryConfiguredSharerOnce) {
    // The last name belongs to no sharer class. Logging out has to pass over it and still make the
    // others.
    writeSharers({{"RCopySharer", "复制"}, {"RWeChatSharer", "微信"}, {"NoSuchSharer", "?"}});
    RShareAction& dispatcher = RShareAction::defaultAction();
    dispatcher.logoutAllAuthorize();
    const std::shared_ptr<RSharer> copy = dispatcher.sharer("RCopySharer");
    EXPECT_NE(copy, nullptr);
    EXPECT_NE(dispatcher.sharer("RWeChatSharer"), nullptr);
    EXPECT_EQ(dispatcher.sharer("NoSuchSharer"), nullptr);
    dispatcher.logoutAllAuthorize();
    // The second logout finds the sharer made by the first and uses it again, which the equal
    // pointers prove.
    EXPECT_EQ(dispatcher.sharer("RCopySharer"), copy);
    // Only the kit's own classes are made by name.
    EXPECT_EQ(sharekit::createSharer("QuonProductListLayout1DetailViewController"), nullptr);
}

TEST_F(ShareKitTestCase, WeChatSendsTheTextToTheTimelineOrAChatAndShowsOnlyItsOwnAnswer) {
    struct Case {
        Dictionary params;
        int scene;
    };
    // Scene "1" goes to the timeline, "0" to a chat, and an item without a scene also falls to a
    // chat.
    const Case cases[] = {{{{"type", "1"}, {"scene", "1"}}, platform::WeChatRequest::kTimeline},
                          {{{"type", "1"}, {"scene", "0"}}, platform::WeChatRequest::kChat},
                          {{{"type", "1"}}, platform::WeChatRequest::kChat}};
    RShareAction& dispatcher = RShareAction::defaultAction();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.dump());
        dispatcher.show(item(c.params), root_.get(), 3);
        letShareRun();
        const platform::WeChatRequest& sent = platform::WeChatApi::shared().sentRequests().back();
        EXPECT_TRUE(sent.textOnly);
        EXPECT_EQ(sent.text, "龙井上市");
        EXPECT_EQ(sent.scene, c.scene);
    }
    EXPECT_EQ(platform::WeChatApi::shared().registeredAppId(), kTestWeChatAppId);
    EXPECT_EQ(platform::WeChatApi::shared().registeredDescription(), "demo 2.0");

    // The menu holds a WeChat sharer too; WeChat's answer reaches only the sharer that sent.
    RSharerActionSheet::defaultActionSheet().show(item(), root_.get());
    visibleSheet()->dismissWithClickedButtonIndex(2);
    letShareRun();
    // Three requests came from the dispatcher's loop and the fourth from the menu, so the menu's
    // sharer is the one now waiting for an answer while the dispatcher's sharer also exists.
    ASSERT_EQ(platform::WeChatApi::shared().sentRequests().size(), 4U);
    openedWith(*platform::WeChatApi::shared().answerUrl(0));
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "发送成功");
    EXPECT_EQ(visibleAlert()->buttonTitleAtIndex(0), "确定");
    visibleAlert()->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(visibleAlert(), nullptr);  // one alert, not one per WeChat sharer

    // An answer heard twice is shown once; a failure says so.
    openedWith(*platform::WeChatApi::shared().answerUrl(0));
    settle();
    EXPECT_EQ(visibleAlert(), nullptr);
    // The earlier answer has been used up, so a new request must go out before the failure code
    // can be shown.
    dispatcher.show(item(), root_.get(), 3);
    letShareRun();
    openedWith(*platform::WeChatApi::shared().answerUrl(-2));
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "发送失败");
}

TEST_F(ShareKitTestCase, WeChatMissingOrGivenAnUnknownKindSendsNothing) {
    // With the scheme not openable the sharer takes WeChat as not installed: it shows an alert in
    // place of sending.
    platform::Application::shared().setSchemeOpenable(platform::kWeChatScheme, false);
    RShareAction& dispatcher = RShareAction::defaultAction();
    dispatcher.show(item(), root_.get(), 3);
    letShareRun();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "您尚未安装微信客户端");
    visibleAlert()->dismissWithClickedButtonIndex(0);

    platform::Application::shared().setSchemeOpenable(platform::kWeChatScheme, true);
    // Unlike a missing client, an unknown kind is dropped silently, with neither a request nor an
    // alert.
    for (const char* type : {"0", "9"}) {
        dispatcher.show(item({{"type", type}}), root_.get(), 3);
        letShareRun();
    }
    EXPECT_TRUE(platform::WeChatApi::shared().sentRequests().empty());
    EXPECT_EQ(visibleAlert(), nullptr);

    dispatcher.show(item({{"type", "8"}, {"url", "http://x"}, {"data", "extra"}}), root_.get(), 3);
    letShareRun();
    const platform::WeChatRequest& sent = platform::WeChatApi::shared().sentRequests().back();
    EXPECT_EQ(sent.media, platform::WeChatRequest::Media::AppExtension);
    // The item names no file content, yet the request carries 102400 bytes, so the sharer fills
    // them in itself.
    EXPECT_EQ(sent.fileData.size(), 102400U);
    EXPECT_EQ(sent.extInfo, "extra");
    EXPECT_FALSE(sent.textOnly);
}

// The emoticon file a caller names is read only when it is a regular file no larger than a picture.
TEST_F(ShareKitTestCase, WeChatReadsAnEmoticonOnlyFromARegularFileOfAPicturesSize) {
    const std::string small = bundle_.file("smile.gif");
    // The temporary stream closes at the end of the statement, which puts the bytes on disk before
    // the sharer reads the file.
    std::ofstream(small, std::ios::binary) << "GIF89a";
    const std::string huge = bundle_.file("huge.gif");
    // One byte is written only so that the file exists, since resize_file cannot create it. The
    // new size is one byte over the limit, the smallest that must be refused.
    std::ofstream(huge, std::ios::binary).put('G');
    std::filesystem::resize_file(huge, platform::Image::kLargestPictureFile + 1);  // sparse: costs no disk
    RShareAction& dispatcher = RShareAction::defaultAction();
    // A folder, a file that is too large and a path with nothing behind it are each refused before
    // a request is made.
    for (const std::string& path : {bundle_.path(), huge, bundle_.file("missing.gif")}) {
        SCOPED_TRACE(path);
        dispatcher.show(item({{"type", "6"}, {"data", path}}), root_.get(), 3);
        letShareRun();
        EXPECT_TRUE(platform::WeChatApi::shared().sentRequests().empty());
    }
    dispatcher.show(item({{"type", "6"}, {"data", small}}), root_.get(), 3);
    letShareRun();
    ASSERT_EQ(platform::WeChatApi::shared().sentRequests().size(), 1U);
    EXPECT_EQ(platform::WeChatApi::shared().sentRequests()[0].media,
              platform::WeChatRequest::Media::Emoticon);
    EXPECT_EQ(platform::WeChatApi::shared().sentRequests()[0].emoticonData, "GIF89a");
}

TEST_F(ShareKitTestCase, MailAndTextMessagesAskForTheAddressBookFirst) {
    RShareAction& dispatcher = RShareAction::defaultAction();
    dispatcher.show(item(), root_.get(), 4);
    letShareRun();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->title(), "茶馆");
    EXPECT_EQ(visibleAlert()->message(), "想访问您的通讯录，是否允许?");
    visibleAlert()->dismissWithClickedButtonIndex(0);  // "取消": nothing, and the question returns
    letShareRun();
    EXPECT_EQ(presented(), nullptr);
    // Declining is not stored as an answer, so the next share asks again.
    EXPECT_FALSE(RSharer::getAddressBookPermission());

    dispatcher.show(item(), root_.get(), 4);
    letShareRun();
    ASSERT_NE(visibleAlert(), nullptr);
    visibleAlert()->dismissWithClickedButtonIndex(1);  // "允许": the composer a second later
    settle();
    // Settling alone does not bring up the composer; the clock has to move on by a second after
    // the alert has closed.
    EXPECT_EQ(presented(), nullptr);
    advance(1.0);
    settle();
    auto* mail = dynamic_cast<platform::MailComposeViewController*>(presented());
    // The cast gives null both when nothing is presented and when it is another kind of
    // controller, so this one check covers both.
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->mail().subject, "新茶");
    EXPECT_TRUE(mail->mail().recipients.empty());
    EXPECT_EQ(mail->mail().body, "龙井上市");
    EXPECT_TRUE(mail->mail().bodyIsHtml);
    ASSERT_EQ(mail->attachments().size(), 1U);
    EXPECT_EQ(mail->attachments()[0].fileName, "Image.jpg");
    EXPECT_EQ(mail->attachments()[0].mimeType, "image/jpeg");
    mail->finish(platform::MailComposeResult::Sent);
    // The composer leaves the screen only after this second, and the next share needs the window
    // free to present its own.
    advance(1.0);
    settle();
    EXPECT_EQ(presented(), nullptr);

    // Allowed once: the SMS composer opens without asking.
    dispatcher.show(item(), root_.get(), 2);
    letShareRun();
    EXPECT_EQ(visibleAlert(), nullptr);
    auto* sms = dynamic_cast<platform::MessageComposeViewController*>(presented());
    ASSERT_NE(sms, nullptr);
    EXPECT_EQ(sms->body(), "龙井上市");
    sms->finish(platform::MessageComposeResult::Cancelled);
    advance(1.0);
    settle();

    // A device that cannot send says so.
    platform::MailAccounts::shared().setCanSendMail(false);
    dispatcher.show(item(), root_.get(), 4);
    letShareRun();
    // The permission given earlier still holds, so this alert is about the mail account and not
    // the address book question.
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "请到设置配置您的邮箱帐号");
}

// A message list opened for a push is itself presented: the composer goes over it, not under it.
TEST_F(ShareKitTestCase, AComposerShowsOverWhatTheWindowAlreadyPresents) {
    RSharer::setAddressBookPermission(true);
    auto list = std::make_shared<platform::ViewController>();
    root_->presentViewController(list, false);
    RShareAction::defaultAction().show(item(), root_.get(), 2);
    letShareRun();
    // Looks at what the list itself presents, because the root's presented controller would still
    // be the list.
    EXPECT_NE(dynamic_cast<platform::MessageComposeViewController*>(list->presentedViewController().get()),
              nullptr);
}

TEST_F(ShareKitTestCase, ClosingASharerLeavesALoginPageUpWhileAMessageListShows) {
    auto sharer = std::make_shared<PresentingSharer>();
    root_->addChildViewController(sharer);
    root_->view()->addSubview(sharer->view());
    sharer->showPage();
    ASSERT_NE(presented(), nullptr);

    // A push count above zero stands for a message list on screen. Dismissing then takes the
    // sharer's own view away but leaves the presented page alone.
    context_->changePushCount(1);
    sharer->dismiss();
    EXPECT_EQ(sharer->view()->superview(), nullptr);
    EXPECT_NE(presented(), nullptr);

    // A push closes the sharer once no message list shows.
    context_->changePushCount(0);
    // The sharer still hears the push although its view was removed above, and with the count back
    // at zero it now closes the page too.
    platform::NotificationCenter::defaultCenter().post("NOTIFICATION_RECEIVE_PUSH_MESSAGE");
    settle();
    EXPECT_EQ(presented(), nullptr);
}

TEST(ShareKitViewsTest, TheLoginStackTurnsAsItsTopScreenAndTheGradientDarkensOutwards) {
    sharekit::RUINavigationViewController stack(std::make_shared<PresentingSharer>());
    // The stack gives the answer of the screen on top, here a sharer, which allows portrait only.
    EXPECT_EQ(stack.supportedInterfaceOrientations(), platform::InterfaceOrientationMask::Portrait);
    EXPECT_TRUE(stack.shouldAutorotate());

    const sharekit::RUIGradientView gradient(platform::Rect{0, 0, 40, 20});
    // At scale 1 a pixel matches a point, so (20, 10) is the exact centre of the 40 by 20 view,
    // and the corner lies about 22.4 away from it, the farthest a point can be.
    platform::GraphicsContext context({40, 20}, false, 1);
    gradient.drawRect(context);
    const platform::ImagePtr drawn = context.makeImage();
    EXPECT_LT(drawn->pixelAt(20, 10).alpha, 0.1);  // clear in the middle
    EXPECT_GT(drawn->pixelAt(0, 0).alpha, 0.9);    // black past the radius
    EXPECT_LT(drawn->pixelAt(0, 0).red, 0.1);
}

}  // namespace
}  // namespace vorn::testing
