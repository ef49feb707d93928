// A microblog login: the access token the service granted, when it runs out, the user it belongs to and
// a refresh token when the service gave one. The token is a secret: it is kept in the keychain, never in
// the user defaults, and never logged.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::sharekit {

struct OAuthLogin {
    using Moment = std::chrono::system_clock::time_point;

    std::string accessToken;
    Moment expirationDate{};
    std::string userId;
    std::string refreshToken;
    std::string userName;

    // Token, user and expiry are all there.
    bool isLoggedIn() const;
    // Logged in, and the expiry lies after `now`.
    bool isValid(Moment now) const;

    // The login of a token reply ("access_token", "expires_in" seconds from `now`, "uid" or "openid",
    // "refresh_token", "name"); none without a token.
    static std::optional<OAuthLogin> fromTokenReply(const platform::Dictionary& reply, Moment now);
};

// The login of one service in the keychain, under the service's record name ("SinaWeiboAuthData"): a
// record of "AccessTokenKey", "ExpirationDateKey" (seconds since 1970), "UserIDKey", "refresh_token" and
// "name".
class OAuthLoginStore {
  public:
    explicit OAuthLoginStore(std::string recordName) : recordName_(std::move(recordName)) {}

    std::optional<OAuthLogin> load() const;
    void save(const OAuthLogin& login) const;
    void remove() const;

  private:
    std::string recordName_;
};

}  // namespace vorn::sharekit
