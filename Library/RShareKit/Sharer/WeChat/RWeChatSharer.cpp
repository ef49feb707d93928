/*
 * Sends shares to the WeChat application and shows how they ended. share() builds a request from
 * the caller's parameters, marks it with a transaction name and remembers that name if WeChat
 * takes the request. The answer comes back later as an opened URL: the notification reaches
 * handlerUrl, WeChat's handler reads the URL and calls onResp or onReq here. onResp compares the
 * transaction with the remembered one, which is how several sharers can hear the same URL and one
 * of them answers.
 */
#include "Library/RShareKit/Sharer/WeChat/RWeChatSharer.h"

#include "Library/RShareKit/ShareKitNotifications.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Image.h"

namespace vorn::sharekit {
namespace {

// The build setting holding the application id registered with WeChat ("wx" and 16 hexadecimal digits).
constexpr const char* kWeChatAppIdSetting = "WeChatAppId";
constexpr const char* kRegistrationDescription = "demo 2.0";
constexpr const char* kNotInstalled = "您尚未安装微信客户端";
constexpr const char* kSent = "发送成功";
constexpr const char* kSendFailed = "发送失败";
constexpr const char* kShownMessageTitle = "消息来自微信";
// An application message carries this much file data.
constexpr std::size_t kAppMessageFileBytes = 102400;

// Callers pass these values as numbers in "type", so their order is part of the interface: kText
// is 1, kImage 2, kWebPage 5, kAppMessage 8. A new kind belongs at the end, or the later numbers
// shift.
enum MessageKind { kNone = 0, kText, kImage, kMusic, kVideo, kWebPage, kEmoticon, kEmoticonToo, kAppMessage };

}  // namespace

RWeChatSharer::RWeChatSharer() {
    platform::WeChatApi::shared().registerApp(platform::Bundle::mainBundle().setting(kWeChatAppIdSetting),
                                              kRegistrationDescription);
    // The handler holds a bare `this`, so the observation must end no later than the sharer does.
    observations().observe(kHandleUrlNotification,
                           [this](const platform::Notification& notification) { handlerUrl(notification); });
}

bool RWeChatSharer::isAvailable() const {
    return platform::WeChatApi::shared().isWXAppInstalled();
}

void RWeChatSharer::share(const platform::Dictionary& params) {
    RSharer::share(params);
    // Checked on every share and not once at the start, since the user may install or remove
    // WeChat while the application runs.
    if (!isAvailable()) {
        showAlertMessage("", kNotInstalled);
        return;
    }
    const int type = static_cast<int>(platform::integerForKey(params, "type"));
    // Anything but 1 goes to a chat.
    scene_ = platform::integerForKey(params, "scene") == 1 ? platform::WeChatRequest::kTimeline
                                                           : platform::WeChatRequest::kChat;
    platform::WeChatRequest request;
    if (!buildRequest(type, params, request)) {
        return;
    }
    request.scene = scene_;
    // The object's address keeps living sharers apart and the counter keeps one sharer's messages
    // apart: a sharer at address 4096 names its messages "4096-1", then "4096-2".
    request.transaction =
        platform::format("%@-%d", std::to_string(reinterpret_cast<std::uintptr_t>(this)), ++sentCount_);
    if (platform::WeChatApi::shared().sendReq(request)) {
        // There is one slot, so a second message sent before the first is answered replaces it,
        // and the late answer to the first is then ignored. A request WeChat does not take leaves
        // the slot as it was.
        awaited_ = request.transaction;
    }
}

// Text, picture and emoticon requests are complete inside the switch and return there. The four
// kinds that break out of it share a title, description and thumbnail, and differ in the fields
// set after it. When the result is false, share() sends nothing.
bool RWeChatSharer::buildRequest(int type, const platform::Dictionary& params,
                                 platform::WeChatRequest& request) const {
    using Media = platform::WeChatRequest::Media;
    const std::string url = platform::stringForKey(params, "url");
    const std::string data = platform::stringForKey(params, "data");
    // A share without a picture gives an empty string here.
    const std::string thumb = shareImage() ? shareImage()->pngData() : std::string();
    switch (type) {
        case kNone:
            platform::logLine("please specify type");
            return false;
        case kText:
            request.textOnly = true;
            request.text = shareBody();
            return true;
        case kImage:
            request.media = Media::Image;
            request.thumbData = thumb;
            request.imageData = thumb;
            return true;
        case kEmoticon:
        case kEmoticonToo: {
            // The picture file named by the caller: a regular file no larger than any picture read.
            std::optional<std::string> picture = platform::FileManager::defaultManager().readRegularFile(
                data, platform::Image::kLargestPictureFile);
            // A file that cannot be read ends the share without a message to WeChat.
            if (!picture) {
                return false;
            }
            request.media = Media::Emoticon;
            request.thumbData = thumb;
            request.emoticonData = std::move(*picture);
            return true;
        }
        case kMusic:
        case kVideo:
        case kWebPage:
        case kAppMessage:
            break;
        default:
            return false;
    }
    request.title = shareTitle();
    request.description = shareBody();
    request.thumbData = thumb;
    if (type == kMusic) {
        request.media = Media::Music;
        request.musicUrl = url;
        request.musicDataUrl = data;
    } else if (type == kVideo) {
        request.media = Media::Video;
        request.videoUrl = url;
    } else if (type == kWebPage) {
        request.media = Media::WebPage;
        request.webpageUrl = url;
    } else {
        request.media = Media::AppExtension;
        request.extInfo = data;
        request.extUrl = url;
        request.fileData.assign(kAppMessageFileBytes, '\0');
    }
    return true;
}

void RWeChatSharer::handlerUrl(const platform::Notification& notification) {
    // An object that is not a string is ignored.
    if (const auto* url = notification.objectAs<std::string>()) {
        platform::WeChatApi::shared().handleOpenURL(*url, *this);
    }
}

// The empty test matters by itself: with nothing awaited, a response whose transaction is empty
// would otherwise match the empty awaited_.
void RWeChatSharer::onResp(const platform::WeChatResponse& response) {
    // Only the sharer that sent the message answers it: every WeChat sharer hears the URL.
    if (awaited_.empty() || response.transaction != awaited_) {
        return;
    }
    // Cleared before the alert and the delegate call, so the same answer heard twice is shown
    // once, and a new share started by the delegate keeps the transaction it sets.
    awaited_.clear();
    showAlertMessage("", response.errCode == platform::WeChatResponse::kSuccess ? kSent : kSendFailed);
    if (const auto listener = delegate()) {
        // The delegate gets this call for failed messages too, so it has to look at "errCode" to
        // tell how the share ended.
        listener->didRequestFinish(*this, SharerRequest::Share,
                                   {{"errCode", response.errCode}, {"transaction", response.transaction}});
    }
}

void RWeChatSharer::onReq(const platform::WeChatAppRequest& request) {
    if (request.kind == platform::WeChatAppRequest::Kind::GetMessage) {
        onRequestAppMessage();
    } else {
        onShowMediaMessage(request);
    }
}

void RWeChatSharer::onRequestAppMessage() {
    platform::logLine("onRequestAppMessage");
}

void RWeChatSharer::onShowMediaMessage(const platform::WeChatAppRequest& message) {
    const std::string text =
        platform::format("标题：%@ \n内容：%@ \n附带信息：%@ \n缩略图:%d bytes\n\n", message.title,
                         message.description, message.extInfo, message.thumbLength);
    auto alert = std::make_shared<platform::AlertView>(kShownMessageTitle, text, nullptr, "OK");
    alert->show();
}

}  // namespace vorn::sharekit
