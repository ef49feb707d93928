/*
 * Wraps a MicroblogAccount as a client for one service and turns the account's callbacks into
 * SinaWeiboDelegate calls. The constructor gives the account its endpoints, a factory for the
 * login page and the login handlers. Requests go out through requestWithURL, which checks the
 * login, adds the token and reports the outcome under the caller's path.
 */
#include "Library/RShareKit/Sharer/Sina/SinaWeibo.h"

#include "Library/RShareKit/Sharer/Sina/SinaWeiboAuthorizeViewController.h"

namespace vorn::sharekit {

SinaWeibo::SinaWeibo(MicroblogService service, SinaWeiboDelegate& delegate)
    : delegate_(delegate),
      account_(std::make_shared<MicroblogAccount>(
          std::move(service),
          MicroblogEndpoints{"2/oauth2/authorize", "2/oauth2/access_token", kAuthDataRecord},
          [](std::string address, FormFields params, std::weak_ptr<OAuthAuthorizePageDelegate> listener) {
              return std::make_shared<SinaWeiboAuthorizeViewController>(std::move(address), std::move(params),
                                                                        std::move(listener));
          })) {
    account_->setLoginHandlers({[this] { delegate_.sinaweiboDidLogIn(*this); },
                                [this] { delegate_.sinaweiboLogInDidCancel(*this); },
                                [this](const platform::Dictionary& error) {
                                    delegate_.logInDidFailWithError(*this, error);
                                }});
}

void SinaWeibo::setRootViewController(MicroblogAccount::Presenter presenter) {
    account_->setPresenter(std::move(presenter));
}

void SinaWeibo::logOut() {
    // Forgotten before the report, so the delegate is called when the login has already been
    // dropped.
    account_->forgetLogin();
    delegate_.sinaweiboDidLogOut(*this);
}

void SinaWeibo::requestWithURL(const std::string& path, const FormFields& params,
                               const std::string& httpMethod, const std::optional<std::string>& picture) {
    // This refusal is reported before requestWithURL returns, unlike a result that comes through
    // the send callback, and neither requestDidFinish nor requestDidFail follows it.
    if (!isAuthValid()) {
        delegate_.accessTokenInvalidOrExpired(
            *this, {{"error_code", "21315"}, {"error_description", "the login is missing or has run out"}});
        return;
    }
    // Copied because the caller's fields are const and the token has to be added to them.
    FormFields fields = params;
    fields.emplace_back("access_token", accessToken());
    // The path "users/show.json" is sent to the service base followed by "2/users/show.json", but
    // the callback captures the short form, which is what the delegate compares.
    account_->send(httpMethod, account_->service().address("2/" + path), fields, picture, "pic",
                   [this, path](std::optional<platform::Dictionary> reply, const std::string& error) {
                       if (reply) {
                           delegate_.requestDidFinish(*this, path, *reply);
                       } else {
                           delegate_.requestDidFail(*this, path, error);
                       }
                   });
}

}  // namespace vorn::sharekit
