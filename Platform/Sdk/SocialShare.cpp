/*
 * Plays the application's side of sharing through WeChat and QQ, and builds the URLs with which
 * those apps would answer. A request is accepted only after registerApp, is kept in a list of sent
 * ones and is announced by a notification. A flag then marks that the other app is in front, until
 * an opened URL or a produced answer clears it. Answer URLs are only returned as text; they take
 * effect when passed to handleOpenURL, which matches the scheme against the registered id.
 */
#include "Platform/Sdk/SocialShare.h"

#include <charconv>
#include <map>

#include "Platform/Device/UrlComponents.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/OutsideApplications.h"

namespace vorn::platform {
namespace {

// These hosts tell apart what a URL from WeChat brings; the URL builders below and handleOpenURL
// share them, so both sides stay in agreement.
constexpr const char* kResponseHost = "sendresp";
constexpr const char* kShowMessageHost = "showmessage";
constexpr const char* kGetMessageHost = "getmessage";
constexpr const char* kQQResponseHost = "response_from_qq";
constexpr int kQQSent = 0;
constexpr int kQQUserCancel = -4;

// A missing key and an empty value look the same to the caller.
std::string valueOf(const UrlComponents::QueryValues& values, std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

// The whole text must be a number that fits an int: "-4" gives -4, while "", "12a" and an
// overflowing number give the fallback.
int integerOf(const std::string& text, int fallback) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

WeChatApi& WeChatApi::shared() {
    static WeChatApi api;
    return api;
}

void WeChatApi::registerApp(std::string appId, std::string description) {
    appId_ = std::move(appId);
    description_ = std::move(description);
}

bool WeChatApi::isWXAppInstalled() const {
    return Application::shared().canOpenURL(schemeUrl(kWeChatScheme));
}

// Without a registered id nothing is announced. With one, the notification goes out even when
// WeChat is not installed, with "taken" false, but only a taken message is stored and waits for an
// answer.
bool WeChatApi::sendReq(WeChatRequest request) {
    if (!appId_) {
        return false;
    }
    const bool taken = isWXAppInstalled();
    if (!taken) {
        logLine("WeChat: not on the device, the message is not sent");
    }
    // Posted before the request is moved into the list, as its texts are read here.
    NotificationCenter::defaultCenter().post(
        kWeChatMessageSentNotification, {},
        Dictionary{{"text", request.textOnly ? request.text : request.title},
                   {"timeline", request.scene == WeChatRequest::kTimeline},
                   {"taken", taken}});
    if (taken) {
        sent_.push_back(std::move(request));
        awaitsAnswer_ = true;
    }
    return taken;
}

bool WeChatApi::handleOpenURL(std::string_view url, WeChatApiDelegate& handler) {
    const std::optional<UrlComponents> parts = UrlComponents::parse(url);
    if (!appId_ || !parts || !equalsIgnoringCase(parts->scheme, *appId_)) {  // schemes ignore case
        return false;
    }
    // WeChat opened this application: it is no longer in front, whatever it brings.
    awaitsAnswer_ = false;
    const auto values = parts->queryValues();
    if (parts->host == kResponseHost) {
        announceOpenedURLTaken("WeChat's handler (its answer to a message)");
        // A missing or unreadable errCode counts as a failure, so a garbled answer is not taken
        // for a sent message.
        handler.onResp(
            {integerOf(valueOf(values, "errCode"), WeChatResponse::kFailed), valueOf(values, "transaction")});
        return true;
    }
    if (parts->host == kShowMessageHost) {
        announceOpenedURLTaken("WeChat's handler (a message to show)");
        handler.onReq({WeChatAppRequest::Kind::ShowMessage, valueOf(values, "title"),
                       valueOf(values, "description"), valueOf(values, "extInfo"),
                       static_cast<std::size_t>(integerOf(valueOf(values, "thumbLength"), 0))});
        return true;
    }
    if (parts->host == kGetMessageHost) {
        announceOpenedURLTaken("WeChat's handler (a request for a message)");
        handler.onReq({WeChatAppRequest::Kind::GetMessage, {}, {}, {}, 0});
        return true;
    }
    return false;
}

// Answers the latest message sent, whether or not it still waits, and changes nothing. There is no
// URL before registration or before a message was taken.
std::optional<std::string> WeChatApi::answerUrl(int errCode) const {
    if (!appId_ || sent_.empty()) {
        return std::nullopt;
    }
    return format("%@://%@?errCode=%d&transaction=%@", *appId_, kResponseHost, errCode,
                  escapeQueryValue(sent_.back().transaction));
}

// One answer for each wait: a second call gives none until another message is taken.
std::optional<std::string> WeChatApi::answerWaitingMessage(int errCode) {
    if (!awaitsAnswer_) {
        return std::nullopt;
    }
    awaitsAnswer_ = false;
    return answerUrl(errCode);
}

// Built to be read back by handleOpenURL as a ShowMessage request. With no id registered the
// scheme is empty, and handleOpenURL takes nothing then.
std::string WeChatApi::showMessageUrl(const WeChatAppRequest& message) const {
    return format("%@://%@?title=%@&description=%@&extInfo=%@&thumbLength=%d", appId_.value_or(""),
                  kShowMessageHost, escapeQueryValue(message.title), escapeQueryValue(message.description),
                  escapeQueryValue(message.extInfo), message.thumbLength);
}

void WeChatApi::reset() {
    appId_.reset();
    description_.clear();
    sent_.clear();
    awaitsAnswer_ = false;
}

QQApi& QQApi::shared() {
    static QQApi api;
    return api;
}

void QQApi::registerApp(std::string appId) {
    appId_ = std::move(appId);
}

// Unlike WeChat's, this does not ask whether the app is installed: any request after registration
// is taken.
bool QQApi::sendReq(QQRequest request) {
    if (!appId_) {
        return false;
    }
    sent_.push_back(std::move(request));
    awaitsReturn_ = true;
    // The request has been moved from, so the notification reads the stored one.
    const QQRequest& sent = sent_.back();
    NotificationCenter::defaultCenter().post(
        kQQMessageSentNotification, {},
        Dictionary{
            {"title", sent.title}, {"url", sent.url}, {"qzone", sent.target == QQRequest::Target::Qzone}});
    return true;
}

bool QQApi::handleOpenURL(std::string_view url) {
    const std::optional<UrlComponents> parts = UrlComponents::parse(url);
    // Before any registration QQ's handler knows only its scheme's prefix.
    if (!parts || !startsWith(parts->scheme, "tencent") ||
        (appId_ && !equalsIgnoringCase(parts->scheme, "tencent" + *appId_))) {
        return false;
    }
    handled_.emplace_back(url);
    awaitsReturn_ = false;  // QQ opened this application: the person is back
    announceOpenedURLTaken("QQ's handler");
    return true;
}

std::optional<std::string> QQApi::returnToApplication(Outcome outcome) {
    if (!awaitsReturn_ || !appId_) {
        return std::nullopt;
    }
    awaitsReturn_ = false;
    return format("tencent%@://%@?error=%d", *appId_, kQQResponseHost,
                  outcome == Outcome::Sent ? kQQSent : kQQUserCancel);
}

// Forgets the registration too, so sendReq refuses until registerApp is called again.
void QQApi::reset() {
    appId_.reset();
    sent_.clear();
    handled_.clear();
    awaitsReturn_ = false;
}

}  // namespace vorn::platform
