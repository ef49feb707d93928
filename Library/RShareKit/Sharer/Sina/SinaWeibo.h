// The Sina Weibo service client: the login (kept in the keychain record "SinaWeiboAuthData") and the
// requests under the service's "2/" path, each carrying the token. A request made without a valid login
// sends nothing and reports the token invalid or expired.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Library/RShareKit/Sharer/Microblog/MicroblogAccount.h"

namespace vorn::sharekit {

class SinaWeibo;

class SinaWeiboDelegate {
  public:
    virtual ~SinaWeiboDelegate() = default;
    virtual void sinaweiboDidLogIn(SinaWeibo& /*client*/) {}
    virtual void sinaweiboDidLogOut(SinaWeibo& /*client*/) {}
    virtual void sinaweiboLogInDidCancel(SinaWeibo& /*client*/) {}
    virtual void logInDidFailWithError(SinaWeibo& /*client*/, const platform::Dictionary& /*error*/) {}
    virtual void accessTokenInvalidOrExpired(SinaWeibo& /*client*/, const platform::Dictionary& /*error*/) {}
    // `path` is the request's path under "2/" ("statuses/update.json").
    virtual void requestDidFinish(SinaWeibo& /*client*/, const std::string& /*path*/,
                                  const platform::Dictionary& /*reply*/) {}
    virtual void requestDidFail(SinaWeibo& /*client*/, const std::string& /*path*/,
                                const std::string& /*error*/) {}
};

class SinaWeibo {
  public:
    static constexpr const char* kAuthDataRecord = "SinaWeiboAuthData";

    // The delegate owns the client and outlives it.
    SinaWeibo(MicroblogService service, SinaWeiboDelegate& delegate);

    // Who presents the login page.
    void setRootViewController(MicroblogAccount::Presenter presenter);
    void adoptStoredLogin() { account_->adoptStoredLogin(); }

    bool isLoggedIn() const { return account_->isLoggedIn(); }
    bool isAuthValid() const { return account_->isAuthValid(); }
    void logIn() { account_->logIn(); }
    // Forgets the login and reports logged out.
    void logOut();

    // `picture`: the JPEG bytes sent as the file part "pic".
    void requestWithURL(const std::string& path, const FormFields& params, const std::string& httpMethod,
                        const std::optional<std::string>& picture = std::nullopt);

    const std::string& accessToken() const { return account_->login().accessToken; }
    OAuthLogin::Moment expirationDate() const { return account_->login().expirationDate; }
    const std::string& userID() const { return account_->login().userId; }
    const std::string& refreshToken() const { return account_->login().refreshToken; }

    void storeAuthData() const { account_->storeLogin(); }
    void removeAuthData() const { account_->removeStoredLogin(); }

  private:
    SinaWeiboDelegate& delegate_;
    std::shared_ptr<MicroblogAccount> account_;
};

}  // namespace vorn::sharekit
