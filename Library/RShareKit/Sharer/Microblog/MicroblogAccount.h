// One application's account with a microblog service: the OAuth 2 login (the service's login page, the
// exchange of the code it gives for a token, the login kept in the keychain) and the requests made with
// the token. Both microblog sharers' service clients are built on it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Library/RShareKit/Sharer/Microblog/MicroblogService.h"
#include "Library/RShareKit/Sharer/Microblog/OAuthAuthorizePage.h"
#include "Library/RShareKit/Sharer/Microblog/OAuthLogin.h"
#include "Platform/Net/TransferClient.h"

namespace vorn::sharekit {

// Where a service keeps its login page and token exchange (under its base address), and the keychain
// record of its login.
struct MicroblogEndpoints {
    std::string authorizePath;
    std::string tokenPath;
    std::string recordName;
};

using LoginPageFactory = std::function<std::shared_ptr<OAuthAuthorizePage>(
    std::string authorizeAddress, FormFields params, std::weak_ptr<OAuthAuthorizePageDelegate> delegate)>;

class MicroblogAccount : public OAuthAuthorizePageDelegate,
                         public std::enable_shared_from_this<MicroblogAccount> {
  public:
    struct LoginHandlers {
        std::function<void()> loggedIn;
        std::function<void()> cancelled;
        // "error_code" and "error_description" of what went wrong.
        std::function<void(const platform::Dictionary& error)> failed;
    };
    using Presenter = std::function<void(std::shared_ptr<platform::ViewController> page)>;
    // The reply as JSON, or none and what went wrong.
    using ReplyHandler =
        std::function<void(std::optional<platform::Dictionary> reply, const std::string& error)>;

    static constexpr const char* kCancelCode = "21330";

    MicroblogAccount(MicroblogService service, MicroblogEndpoints endpoints, LoginPageFactory makePage);

    // Who presents the login page, and who hears how a login ended.
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    void setLoginHandlers(LoginHandlers handlers) { handlers_ = std::move(handlers); }

    const MicroblogService& service() const { return service_; }
    const OAuthLogin& login() const { return login_; }
    bool isLoggedIn() const { return login_.isLoggedIn(); }
    // Logged in, and the token has not run out.
    bool isAuthValid() const;

    // Takes the login kept in the keychain; without one the account is logged out.
    void adoptStoredLogin();
    void storeLogin() const;
    void removeStoredLogin() const;

    // Reports logged in at once while the login is valid; otherwise forgets it and presents the
    // service's login page.
    void logIn();
    void forgetLogin() { login_ = {}; }

    // A request to `address`: a GET with the fields as its query, a POST of the fields as a form, or, with
    // a picture, a multipart POST with the JPEG bytes as the file part `pictureField`.
    void send(const std::string& method, const std::string& address, const FormFields& fields,
              const std::optional<std::string>& jpeg, const std::string& pictureField, ReplyHandler done);

    void didRecieveAuthorizationCode(OAuthAuthorizePage& page, const std::string& code) override;
    void didFailWithErrorInfo(OAuthAuthorizePage& page, const platform::Dictionary& errorInfo) override;
    void authorizeViewControllerDidCancel(OAuthAuthorizePage& page) override;

  private:
    void exchange(const std::string& code);
    void reportFailure(const std::string& code, const std::string& description) const;

    MicroblogService service_;
    MicroblogEndpoints endpoints_;
    LoginPageFactory makePage_;
    OAuthLoginStore store_;
    Presenter presenter_;
    LoginHandlers handlers_;
    OAuthLogin login_;
    platform::TransferClient transfers_;
};

}  // namespace vorn::sharekit
