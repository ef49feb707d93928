// Posts the share to Tencent Weibo as a text post or a post with a picture, through the Sina Weibo
// sharer's compose screen. The engine keeps the authorisation; the sharer keeps nothing of its own.
#pragma once

#include <memory>
#include <string>

#include "Library/RShareKit/Sharer/Microblog/MicroblogComposeSharer.h"
#include "Library/RShareKit/Sharer/Tencent/TCWBEngine.h"

namespace vorn::sharekit {

class RTencentSharer : public MicroblogComposeSharer {
  public:
    // The service as the build configures it ("TencentWeibo…" settings, with the two client addresses
    // "TencentWeiboPictureClientIP" and "TencentWeiboTextClientIP").
    RTencentSharer();

    void login() override;
    void logout() override;
    void send() override;
    void sendDirectly() override;
    void getUserInfo() override;
    void addFriendShip(const std::string& names) override;
    std::string getUserId() const override;

    void onSuccessLogin();
    void onFailureLogin(const platform::Dictionary& error);
    void onCancelLogin(const platform::Dictionary& error);
    void postSuccessCallBack(const platform::Dictionary& reply);
    void postFailureCallBack(const platform::Dictionary& error);

    TCWBEngine& weiboEngine() { return *weiboEngine_; }

  protected:
    std::string barTitle() const override { return "腾讯微博"; }
    void readStoredLogin() override { weiboEngine_->readAuthorizeDataFromKeychain(); }
    bool loginIsValid() const override { return !weiboEngine_->isAuthorizeExpired(); }
    double hiddenOffset() const override { return 0; }

  private:
    void post(const std::string& text, const std::optional<std::string>& picture);
    // The delegate hears how a user request ended; the log says it too.
    void reportRequest(SharerRequest kind, const std::string& label, const platform::Dictionary& result);

    std::unique_ptr<TCWBEngine> weiboEngine_;
    std::string pictureClientIP_;
    std::string textClientIP_;
};

}  // namespace vorn::sharekit
