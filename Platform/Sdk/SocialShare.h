// The share requests of the social services' SDKs: a text or a media message sent to a WeChat chat or
// the timeline, a news item sent to a QQ friend or to Qzone. The stand-ins keep the registered
// application id and every request, for the console and the tests. WeChat answers a message by opening
// this application with a URL of its application id's scheme, which `handleOpenURL` turns back into a
// response (or a request of its own) for the handler; the console and the tests play the WeChat
// application with `answerUrl` (or `answerWaitingMessage`) and `showMessageUrl`. A message handed to WeChat
// is announced, so that the console can say that WeChat now waits for the person's answer; so is a message
// handed to QQ. Either application stays in front of this one from the hand-over until it opens this
// application again (`awaitsAnswer`, `awaitsReturn`).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::platform {

// Posted when WeChat takes a message: the user info's "text" is a text message's text or a media
// message's title, and "timeline" says whether it goes to the timeline rather than a chat. Posted too,
// with "taken" false, for a message that finds no WeChat on the device.
inline constexpr const char* kWeChatMessageSentNotification = "VornWeChatMessageSentNotification";
// Posted when QQ takes a news message: the user info's "title" and "url" are the news's, and "qzone"
// says whether it goes to Qzone rather than a friend.
inline constexpr const char* kQQMessageSentNotification = "VornQQMessageSentNotification";

// A WeChat send-message request: a text (`textOnly`) or a media message of one kind.
struct WeChatRequest {
    static constexpr int kChat = 0;
    static constexpr int kTimeline = 1;
    enum class Media { Image, Music, Video, WebPage, Emoticon, AppExtension };

    bool textOnly = false;
    std::string text;  // of a text request
    int scene = kChat;
    // Echoed by the response, so the sender can tell its own answer.
    std::string transaction;
    Media media = Media::WebPage;
    std::string title;
    std::string description;
    std::string thumbData;  // the encoded thumbnail picture
    std::string imageData;
    std::string musicUrl;
    std::string musicDataUrl;
    std::string videoUrl;
    std::string webpageUrl;
    std::string emoticonData;
    std::string extInfo;
    std::string extUrl;
    std::string fileData;
};

// WeChat's answer to a sent message: 0 sent, -2 cancelled by the user, anything else failed.
struct WeChatResponse {
    static constexpr int kSuccess = 0;
    static constexpr int kFailed = -1;
    static constexpr int kUserCancel = -2;

    int errCode = kSuccess;
    std::string transaction;
};

// A request WeChat itself makes: content for WeChat, or a message of this application to show.
struct WeChatAppRequest {
    enum class Kind { GetMessage, ShowMessage };

    Kind kind = Kind::GetMessage;
    std::string title;
    std::string description;
    std::string extInfo;
    std::size_t thumbLength = 0;
};

class WeChatApiDelegate {
  public:
    virtual ~WeChatApiDelegate() = default;
    virtual void onReq(const WeChatAppRequest& request) = 0;
    virtual void onResp(const WeChatResponse& response) = 0;
};

// A QQ news object and where it went.
struct QQRequest {
    enum class Target { Friend, Qzone };

    Target target = Target::Friend;
    std::string url;
    std::string title;
    std::string description;
    // The preview: a picture address, else the encoded picture.
    std::string previewImageUrl;
    std::string previewImageData;
};

class WeChatApi {
  public:
    static WeChatApi& shared();

    void registerApp(std::string appId, std::string description);
    // Whether the WeChat application is on the device: whether the system opens its scheme, as the SDK
    // asks it (OutsideApplications.h).
    bool isWXAppInstalled() const;
    // Hands the request to the WeChat application; false while no application id is registered or
    // WeChat is not on the device.
    bool sendReq(WeChatRequest request);
    // A URL WeChat opened this application with goes to `handler`; false for any other URL.
    // WeChat is no longer in front once it opened this application with a URL of its own.
    bool handleOpenURL(std::string_view url, WeChatApiDelegate& handler);

    // The URL WeChat opens this application with to answer the last sent message with `errCode`; none
    // before a message was sent.
    std::optional<std::string> answerUrl(int errCode) const;
    // The URL with which WeChat asks this application to show one of its messages.
    std::string showMessageUrl(const WeChatAppRequest& message) const;
    // Whether WeChat holds the last message it took, its answer still to come.
    bool awaitsAnswer() const { return awaitsAnswer_; }
    // WeChat answers the message it holds with `errCode` and leaves: the URL it opens this application
    // with (answerUrl); none when no message waits for an answer.
    std::optional<std::string> answerWaitingMessage(int errCode);

    const std::optional<std::string>& registeredAppId() const { return appId_; }
    const std::string& registeredDescription() const { return description_; }
    const std::vector<WeChatRequest>& sentRequests() const { return sent_; }
    void reset();

  private:
    std::optional<std::string> appId_;
    std::string description_;
    std::vector<WeChatRequest> sent_;
    bool awaitsAnswer_ = false;
};

class QQApi {
  public:
    static QQApi& shared();

    // What creating the SDK's authorisation object with the application id does.
    void registerApp(std::string appId);
    // Hands the news to QQ or Qzone; false while no application id is registered.
    bool sendReq(QQRequest request);
    // A URL the application was opened with goes to QQ's handler, which takes it when it is QQ's answer
    // (the scheme "tencent" followed by the registered application id); answers whether it did. QQ is no
    // longer in front once it opened this application.
    bool handleOpenURL(std::string_view url);
    const std::vector<std::string>& handledURLs() const { return handled_; }

    // QQ's result of a share, as the URL it returns with carries it.
    enum class Outcome { Sent, Cancelled };
    // Whether QQ holds the person since it took a message, not having returned to this application yet.
    bool awaitsReturn() const { return awaitsReturn_; }
    // The person leaves QQ after the share: the URL QQ opens this application with
    // ("tencent<appid>://response_from_qq?error=0", -4 when cancelled); none while QQ holds nobody.
    std::optional<std::string> returnToApplication(Outcome outcome);

    const std::optional<std::string>& registeredAppId() const { return appId_; }
    const std::vector<QQRequest>& sentRequests() const { return sent_; }
    void reset();

  private:
    std::optional<std::string> appId_;
    std::vector<QQRequest> sent_;
    std::vector<std::string> handled_;
    bool awaitsReturn_ = false;
};

}  // namespace vorn::platform
