/*
 * Turns posts, user queries and friend requests into calls on the Tencent Weibo service, while one
 * account object holds the login and does the sending. A login is stored once it succeeds. The
 * request methods all end in call(), which checks the authorisation, adds its fields and sorts the
 * reply into success or failure. So a login, fresh or read from the keychain, has to come before a
 * request.
 */
#include "Library/RShareKit/Sharer/Tencent/TCWBEngine.h"

namespace vorn::sharekit {
namespace {

constexpr const char* kPageTitle = "腾讯微博";

}  // namespace

// The account makes its login page through the factory given here. The page gets its listener as a
// weak pointer, so an open page does not keep the listener alive.
TCWBEngine::TCWBEngine(MicroblogService service)
    : account_(std::make_shared<MicroblogAccount>(
          std::move(service),
          MicroblogEndpoints{"cgi-bin/oauth2/authorize", "cgi-bin/oauth2/access_token", kAuthDataRecord},
          [](std::string address, FormFields params, std::weak_ptr<OAuthAuthorizePageDelegate> listener) {
              return std::make_shared<OAuthAuthorizePage>(kPageTitle, std::move(address), std::move(params),
                                                          std::move(listener));
          })) {}

void TCWBEngine::setRootViewController(MicroblogAccount::Presenter presenter) {
    account_->setPresenter(std::move(presenter));
}

bool TCWBEngine::readAuthorizeDataFromKeychain() {
    account_->adoptStoredLogin();
    // True means a login is held. Whether it has run out is a separate question, which
    // isAuthorizeExpired answers.
    return account_->isLoggedIn();
}

void TCWBEngine::logInWithDelegate(std::function<void()> onSuccess, Failure onFailure, Failure onCancel) {
    // The handlers go in as success, cancel, failure, while this method's parameters put failure
    // before cancel. On success the login is stored before the caller hears of it, so a caller
    // that reads the keychain from its callback finds the new one.
    account_->setLoginHandlers({[this, onSuccess = std::move(onSuccess)] {
                                    account_->storeLogin();
                                    onSuccess();
                                },
                                [onCancel] {
                                    onCancel({{"error_code", MicroblogAccount::kCancelCode}});
                                },
                                std::move(onFailure)});
    account_->logIn();
}

void TCWBEngine::logOut() {
    // Both copies have to go: with the stored one left behind, the next
    // readAuthorizeDataFromKeychain would log the user in again.
    account_->forgetLogin();
    account_->removeStoredLogin();
}

void TCWBEngine::postTextTweetWithFormat(const std::string& format, const std::string& content,
                                         const std::string& clientIP, Success onSuccess, Failure onFailure) {
    call("POST", "t/add", {{"format", format}, {"content", content}, {"clientip", clientIP}}, std::nullopt,
         std::move(onSuccess), std::move(onFailure));
}

void TCWBEngine::postPictureTweetWithFormat(const std::string& format, const std::string& content,
                                            const std::string& clientIP, const std::string& picture,
                                            const std::string& compatibleFlag, Success onSuccess,
                                            Failure onFailure) {
    call("POST", "t/add_pic",
         {{"format", format},
          {"content", content},
          {"clientip", clientIP},
          {"compatibleflag", compatibleFlag}},
         picture, std::move(onSuccess), std::move(onFailure));
}

void TCWBEngine::getUserInfoWithFormat(const std::string& format, Success onSuccess, Failure onFailure) {
    call("GET", "user/info", {{"format", format}}, std::nullopt, std::move(onSuccess), std::move(onFailure));
}

void TCWBEngine::addFriendsWithFormat(const std::string& format, const std::string& names,
                                      const std::string& openIds, Success onSuccess, Failure onFailure) {
    call("POST", "friends/add", {{"format", format}, {"name", names}, {"fopenids", openIds}}, std::nullopt,
         std::move(onSuccess), std::move(onFailure));
}

void TCWBEngine::call(const std::string& method, const std::string& path, FormFields fields,
                      const std::optional<std::string>& picture, Success onSuccess, Failure onFailure) {
    // Without a valid authorisation nothing is sent, and onFailure runs before this method
    // returns, so a caller must be ready to hear the failure at once.
    if (isAuthorizeExpired()) {
        onFailure({{"ret", -1}, {"msg", "the authorisation is missing or has run out"}});
        return;
    }
    fields.emplace_back("access_token", account_->login().accessToken);
    fields.emplace_back("oauth_consumer_key", account_->service().appKey);
    fields.emplace_back("openid", account_->login().userId);
    fields.emplace_back("oauth_version", "2.a");
    account_->send(method, account_->service().address("api/" + path), fields, picture, "pic",
                   [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                       std::optional<platform::Dictionary> reply, const std::string& error) {
                       // No reply at all is given the form of a service error, with "ret" -1 and
                       // the error text as "msg", so callers read one shape. A reply with "ret" 0
                       // succeeds; one with "ret" 3, for example, goes to onFailure whole.
                       if (!reply) {
                           onFailure({{"ret", -1}, {"msg", error}});
                       } else if (platform::integerForKey(*reply, "ret") != 0) {
                           onFailure(*reply);
                       } else {
                           onSuccess(*reply);
                       }
                   });
}

}  // namespace vorn::sharekit
