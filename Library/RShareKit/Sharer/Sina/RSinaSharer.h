// Posts the share to Sina Weibo: the compose screen over the application, the service's web login when
// no valid login is kept, and a status with or without the picture. The login is kept in the keychain
// (never in the user defaults) until logout or until the service calls the token invalid.
#pragma once

#include <memory>
#include <string>

#include "Library/RShareKit/Sharer/Microblog/MicroblogComposeSharer.h"
#include "Library/RShareKit/Sharer/Sina/SinaWeibo.h"

namespace vorn::sharekit {

class RSinaSharer : public MicroblogComposeSharer, public SinaWeiboDelegate {
  public:
    // The service as the build configures it ("SinaWeibo…" settings).
    RSinaSharer();

    void login() override;
    void logout() override;
    void send() override;
    void sendDirectly() override;
    void getUserInfo() override;
    void addFriendShip(const std::string& userId) override;
    std::string getUserId() const override;

    void storeAuthData() const { sinaWeibo_->storeAuthData(); }
    void removeAuthData() const { sinaWeibo_->removeAuthData(); }
    SinaWeibo& sinaWeibo() { return *sinaWeibo_; }

    void sinaweiboDidLogIn(SinaWeibo& client) override;
    void sinaweiboDidLogOut(SinaWeibo& client) override;
    void sinaweiboLogInDidCancel(SinaWeibo& client) override;
    void logInDidFailWithError(SinaWeibo& client, const platform::Dictionary& error) override;
    void accessTokenInvalidOrExpired(SinaWeibo& client, const platform::Dictionary& error) override;
    void requestDidFinish(SinaWeibo& client, const std::string& path,
                          const platform::Dictionary& reply) override;
    void requestDidFail(SinaWeibo& client, const std::string& path, const std::string& error) override;

  protected:
    std::string barTitle() const override { return "新浪微博"; }
    void readStoredLogin() override { sinaWeibo_->adoptStoredLogin(); }
    bool loginIsValid() const override;

  private:
    // A status of `text`, with the picture when there is one.
    void post(const std::string& text, const std::optional<std::string>& picture);
    // The delegate hears how a request of that path ended.
    void reportRequest(const std::string& path, const platform::Dictionary& result);

    std::unique_ptr<SinaWeibo> sinaWeibo_;
};

}  // namespace vorn::sharekit
