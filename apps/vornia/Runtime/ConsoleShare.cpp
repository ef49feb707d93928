// The console's commands for the services a share hands over to: the person's answer in the mail or
// text-message composer on display, the WeChat application's answer to the message it holds (WeChat opens
// this application with its answer, as the real one does), the person's return from QQ after a share (QQ
// opens this application with its result), what was copied last, and the
// picture the camera reader on display sees, and the person's answer on a microblog login page. Every
// hand-off is told as it happens: those that need no answer from the person (the album, the pasteboard),
// and those that wait for one (a message WeChat or QQ holds, a payment the payment application holds, a
// composer, the picture picker or a login page on display), naming the answers.
#include <map>

#include "Library/RShareKit/Sharer/Microblog/LoginPageAnswer.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Device/PhotoAlbum.h"
#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Net/TransferClient.h"
#include "Platform/Net/TransferDriver.h"
#include "Platform/Sdk/AlipaySDK.h"
#include "Platform/Sdk/BarcodeReaderController.h"
#include "Platform/Sdk/MailComposeViewController.h"
#include "Platform/Sdk/MessageComposeViewController.h"
#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/HandOffAnnouncement.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"
#include "apps/vornia/Runtime/Console.h"
#include "apps/vornia/Runtime/HandOffScreens.h"

namespace vorn::runtime {
namespace {

// How long the console waits for a microblog service to answer.
constexpr double kServiceSeconds = 10;

// The screen presented last, over every other presentation.
platform::ViewController* frontPresented() {
    const std::shared_ptr<platform::Window>& window = platform::Application::shared().keyWindow();
    platform::ViewController* front = window ? window->rootViewController().get() : nullptr;
    while (front != nullptr && front->presentedViewController()) {
        front = front->presentedViewController().get();
    }
    return front;
}

}  // namespace

void Console::observeHandOffs() {
    observations_.observe(
        platform::kPhotoAlbumWriteNotification, [this](const platform::Notification& write) {
            const std::string error = write.userInfo.value("error", std::string());
            events_.push_back(error.empty() ? "saved a picture to the album"
                                            : "the album did not take the picture: " + error);
        });
    observations_.observe(
        platform::kPasteboardCopiedNotification, [this](const platform::Notification& copy) {
            events_.push_back("copied: the pasteboard holds " +
                              platform::quotedText(copy.userInfo.value("text", std::string())));
        });
    observations_.observe(platform::kWeChatMessageSentNotification, [this](
                                                                        const platform::Notification& sent) {
        const std::string text = sent.userInfo.value("text", std::string());
        if (!sent.userInfo.value("taken", true)) {
            events_.push_back("WeChat is not on the phone (app wechat installed puts it there): " +
                              platform::quotedText(text) + " went nowhere");
            return;
        }
        events_.push_back(platform::format("handed to WeChat for %@: %@ (it waits for wechat ok|fail|cancel)",
                                           sent.userInfo.value("timeline", false) ? "the timeline" : "a chat",
                                           platform::quotedText(text)));
    });
    observations_.observe(platform::kQQMessageSentNotification, [this](const platform::Notification& sent) {
        const std::string url = sent.userInfo.value("url", std::string());
        events_.push_back(platform::format("handed to QQ for %@: %@%@ (it waits for qq sent|cancel)",
                                           sent.userInfo.value("qzone", false) ? "Qzone" : "a friend",
                                           platform::quotedText(sent.userInfo.value("title", std::string())),
                                           url.empty() ? std::string() : " " + url));
    });
    observations_.observe(
        platform::kPaymentHandedOverNotification, [this](const platform::Notification& payment) {
            events_.push_back(platform::format(
                "handed to the payment application: %@, total %@ (it waits for pay success|fail)",
                platform::quotedText(payment.userInfo.value("subject", std::string())),
                payment.userInfo.value("total", std::string())));
        });
    // Named as it comes: it may be gone (answered) before the event is told.
    observations_.observe(
        platform::kHandOffScreenShownNotification, [this](const platform::Notification& shown) {
            platform::ViewController* const* screen = shown.objectAs<platform::ViewController*>();
            if (const auto handOff = screen ? handOffScreen(**screen) : std::nullopt) {
                events_.push_back(handOff->opened());
            }
        });
}

void Console::compose(const ConsoleCommand& command) {
    static const std::map<std::string, std::pair<platform::MailComposeResult, platform::MessageComposeResult>,
                          std::less<>>
        results = {{"sent", {platform::MailComposeResult::Sent, platform::MessageComposeResult::Sent}},
                   {"saved", {platform::MailComposeResult::Saved, platform::MessageComposeResult::Cancelled}},
                   {"cancelled",
                    {platform::MailComposeResult::Cancelled, platform::MessageComposeResult::Cancelled}},
                   {"failed", {platform::MailComposeResult::Failed, platform::MessageComposeResult::Failed}}};
    const auto found = command.arguments.size() == 1 ? results.find(command.arguments[0]) : results.end();
    if (found == results.end()) {
        fail("compose needs sent, saved, cancelled or failed");
        return;
    }
    platform::ViewController* front = frontPresented();
    auto* mail = dynamic_cast<platform::MailComposeViewController*>(front);
    auto* message = dynamic_cast<platform::MessageComposeViewController*>(front);
    // A composer answers once; while it closes it takes no second answer, as a closing picker takes no pick.
    const bool taken = mail != nullptr      ? mail->finish(found->second.first)
                       : message != nullptr ? message->finish(found->second.second)
                                            : false;
    if (!taken) {
        fail(mail != nullptr || message != nullptr
                 ? "no composer is showing: the last one has finished and is closing"
                 : "no composer is showing");
        return;
    }
    settle();
    say("the composer finished: " + found->first);
}

void Console::wechat(const ConsoleCommand& command) {
    static const std::map<std::string, int, std::less<>> codes = {
        {"ok", platform::WeChatResponse::kSuccess},
        {"fail", platform::WeChatResponse::kFailed},
        {"cancel", platform::WeChatResponse::kUserCancel}};
    const auto found = command.arguments.size() == 1 ? codes.find(command.arguments[0]) : codes.end();
    if (found == codes.end()) {
        fail("wechat needs ok, fail or cancel");
        return;
    }
    handBack(platform::WeChatApi::shared().answerWaitingMessage(found->second),
             "no message sent to WeChat waits for an answer", "WeChat answered " + found->first);
}

void Console::qq(const ConsoleCommand& command) {
    static const std::map<std::string, platform::QQApi::Outcome, std::less<>> outcomes = {
        {"sent", platform::QQApi::Outcome::Sent}, {"cancel", platform::QQApi::Outcome::Cancelled}};
    const auto found = command.arguments.size() == 1 ? outcomes.find(command.arguments[0]) : outcomes.end();
    if (found == outcomes.end()) {
        fail("qq needs sent or cancel");
        return;
    }
    handBack(platform::QQApi::shared().returnToApplication(found->second),
             "nothing handed to QQ waits for the person", "QQ returned to the application: " + found->first);
}

void Console::handBack(const std::optional<std::string>& url, std::string_view nothingWaits,
                       std::string_view answered) {
    if (!url) {
        fail(nothingWaits);
        return;
    }
    platform::Application::shared().handleOpenURL(*url);
    settle();
    say(answered);
}

void Console::microblog(const ConsoleCommand& command) {
    static const std::map<std::string, sharekit::LoginDecision, std::less<>> decisions = {
        {"allow", sharekit::LoginDecision::Allow}, {"deny", sharekit::LoginDecision::Deny}};
    const std::string choice = command.arguments.size() == 1 ? command.arguments[0] : std::string();
    const auto decision = decisions.find(choice);
    if (decision == decisions.end() && choice != "cancel") {
        fail("microblog needs allow, deny or cancel");
        return;
    }
    const std::shared_ptr<sharekit::OAuthAuthorizePage> page = sharekit::visibleLoginPage();
    if (!page) {
        fail("no microblog login page is showing");
        return;
    }
    if (decision == decisions.end()) {
        page->cancelButtonAction();
        settle();
        say("the login page was cancelled");
        return;
    }
    platform::TransferClient transfers;
    auto outcome = std::make_shared<std::optional<bool>>();
    sharekit::answerLoginPage(page, decision->second, transfers,
                              [outcome](bool redirected) { *outcome = redirected; });
    if (waitFor([outcome] { return outcome->has_value(); }, platform::Duration(kServiceSeconds)) ==
        WaitEnd::Interrupted) {
        say("the wait for the microblog service was stopped");
        return;
    }
    if (!outcome->value_or(false)) {
        fail("the microblog service sent the browser nowhere");
        return;
    }
    // The token exchange that a code starts, and the page's closing; after a refusal the page stays.
    const bool allowed = decision->second == sharekit::LoginDecision::Allow;
    const WaitEnd end = waitFor(
        [allowed] {
            return platform::TransferDriver::shared().runningCount() == 0 &&
                   (!allowed || !sharekit::visibleLoginPage());
        },
        platform::Duration(kServiceSeconds));
    settle();
    say("the login page was answered: " + choice +
        (end == WaitEnd::Interrupted ? " (the wait for the microblog service was stopped)" : ""));
}

void Console::scan(const ConsoleCommand& command) {
    if (command.arguments.size() != 1) {
        fail("scan needs the picture file the camera sees");
        return;
    }
    const std::shared_ptr<platform::Window>& window = platform::Application::shared().keyWindow();
    platform::BarcodeReaderController* reader = nullptr;
    if (window) {
        for (platform::View* view : platform::findViewsByKind(*window, "BarcodeReaderView")) {
            if (auto* shown = dynamic_cast<platform::BarcodeReaderView*>(view); shown && shown->reader()) {
                reader = shown->reader();
            }
        }
    }
    if (reader == nullptr) {
        fail("no camera reader is showing");
        return;
    }
    // The camera sees the picture at its own size: a code's small squares are read as they are drawn.
    const platform::PictureFileReading reading = platform::readPictureFile(command.arguments[0], {});
    if (!reading) {
        fail(whyNoPicture(reading, command.arguments[0]));
        return;
    }
    const std::size_t found = reader->see(*reading.picture);
    settle();
    say(found == 0 ? std::string("the camera sees no code")
                   : platform::format("the camera read %d code(s)", found));
}

void Console::pasteboard(const ConsoleCommand& command) {
    if (!command.arguments.empty()) {
        fail("pasteboard takes nothing");
        return;
    }
    const std::string copied = platform::Pasteboard::general().string();
    say(copied.empty() ? std::string("the pasteboard is empty")
                       : "the pasteboard holds " + platform::quotedText(copied));
}

}  // namespace vorn::runtime
