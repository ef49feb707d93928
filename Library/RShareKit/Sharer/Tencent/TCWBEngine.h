// The Tencent Weibo service engine: the OAuth 2 login on the service's page, the authorisation kept in
// the keychain (record "TencentWeiboAuthData"), and the posts and user requests under the service's
// "api/" path. Replies come back through the callbacks each call is given; an engine that goes drops the
// replies still to come.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Library/RShareKit/Sharer/Microblog/MicroblogAccount.h"

namespace vorn::sharekit {

class TCWBEngine {
  public:
    static constexpr const char* kAuthDataRecord = "TencentWeiboAuthData";
    using Success = std::function<void(const platform::Dictionary& reply)>;
    using Failure = std::function<void(const platform::Dictionary& error)>;

    explicit TCWBEngine(MicroblogService service);

    void setRootViewController(MicroblogAccount::Presenter presenter);
    // Takes the authorisation kept in the keychain; answers whether there was one.
    bool readAuthorizeDataFromKeychain();
    // No authorisation, or it has run out.
    bool isAuthorizeExpired() const { return !account_->isAuthValid(); }

    void logInWithDelegate(std::function<void()> onSuccess, Failure onFailure, Failure onCancel);
    // Forgets the authorisation, here and in the keychain.
    void logOut();

    void postTextTweetWithFormat(const std::string& format, const std::string& content,
                                 const std::string& clientIP, Success onSuccess, Failure onFailure);
    void postPictureTweetWithFormat(const std::string& format, const std::string& content,
                                    const std::string& clientIP, const std::string& picture,
                                    const std::string& compatibleFlag, Success onSuccess, Failure onFailure);
    void getUserInfoWithFormat(const std::string& format, Success onSuccess, Failure onFailure);
    void addFriendsWithFormat(const std::string& format, const std::string& names, const std::string& openIds,
                              Success onSuccess, Failure onFailure);

    const std::string& name() const { return account_->login().userName; }
    const std::string& openId() const { return account_->login().userId; }

  private:
    // A request under "api/" with the authorisation's fields; a reply whose "ret" is not 0 fails.
    void call(const std::string& method, const std::string& path, FormFields fields,
              const std::optional<std::string>& picture, Success onSuccess, Failure onFailure);

    std::shared_ptr<MicroblogAccount> account_;
};

}  // namespace vorn::sharekit
