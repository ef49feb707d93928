// The share requests of the social services' SDKs: a web page sent to a WeChat chat or the timeline, a
// news item sent to a QQ friend or to Qzone. Each service's application takes a request over and answers
// nothing back. The stand-ins keep the registered application id and every request, for the console and
// the tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorn::platform {

// A WeChat send-message request carrying a web page.
struct WeChatRequest {
    static constexpr int kChat = 0;
    static constexpr int kTimeline = 1;

    bool textOnly = false;
    int scene = kChat;
    std::string title;
    std::string description;
    std::string thumbData;  // the encoded thumbnail picture
    std::string webpageUrl;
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
    // Hands the request to the WeChat application; false while no application id is registered.
    bool sendReq(WeChatRequest request);

    const std::optional<std::string>& registeredAppId() const { return appId_; }
    const std::string& registeredDescription() const { return description_; }
    const std::vector<WeChatRequest>& sentRequests() const { return sent_; }
    void reset();

  private:
    std::optional<std::string> appId_;
    std::string description_;
    std::vector<WeChatRequest> sent_;
};

class QQApi {
  public:
    static QQApi& shared();

    // What creating the SDK's authorisation object with the application id does.
    void registerApp(std::string appId);
    // Hands the news to QQ or Qzone; false while no application id is registered.
    bool sendReq(QQRequest request);

    const std::optional<std::string>& registeredAppId() const { return appId_; }
    const std::vector<QQRequest>& sentRequests() const { return sent_; }
    void reset();

  private:
    std::optional<std::string> appId_;
    std::vector<QQRequest> sent_;
};

}  // namespace vorn::platform
