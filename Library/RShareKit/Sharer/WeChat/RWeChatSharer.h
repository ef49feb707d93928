// Sends the share to the WeChat application as a text or media message, to a chat or to the timeline
// ("scene" "1"). WeChat answers by opening the application with a URL; only the sharer whose message it
// answers shows the result ("发送成功" or "发送失败"), however many WeChat sharers exist.
#pragma once

#include <string>

#include "Library/RShareKit/RSharer.h"
#include "Platform/Sdk/SocialShare.h"

namespace vorn::sharekit {

class RWeChatSharer : public RSharer, public platform::WeChatApiDelegate {
  public:
    // Registers the application with WeChat and starts hearing opened URLs.
    RWeChatSharer();

    void login() override {}
    void share(const platform::Dictionary& params) override;
    bool isAvailable() const override;

    // An opened URL (the notification's object) goes to WeChat's handler with this sharer listening.
    void handlerUrl(const platform::Notification& notification);
    void onReq(const platform::WeChatAppRequest& request) override;
    void onResp(const platform::WeChatResponse& response) override;
    void onRequestAppMessage();
    void onShowMediaMessage(const platform::WeChatAppRequest& message);

    // 1 timeline, 0 chat: where the last share went.
    int scene() const { return scene_; }

  private:
    // Builds the request of message kind `type`; false for a kind that sends nothing.
    bool buildRequest(int type, const platform::Dictionary& params, platform::WeChatRequest& request) const;

    int scene_ = platform::WeChatRequest::kChat;
    // The transaction of the message this sharer waits to hear about; empty when none.
    std::string awaited_;
    unsigned sentCount_ = 0;
};

}  // namespace vorn::sharekit
