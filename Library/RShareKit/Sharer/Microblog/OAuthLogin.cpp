#include "Library/RShareKit/Sharer/Microblog/OAuthLogin.h"

#include <algorithm>
#include <limits>

#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"

namespace vorn::sharekit {
namespace {

constexpr const char* kAccount = "default";

// Seconds since 1970 as a moment, clamped to the moments the clock can hold: a service may grant a token
// for longer than that, and a stored record may say anything.
OAuthLogin::Moment fromSeconds(std::int64_t seconds) {
    using std::chrono::duration_cast;
    constexpr std::int64_t kEarliest =
        duration_cast<std::chrono::seconds>(OAuthLogin::Moment::min().time_since_epoch()).count();
    constexpr std::int64_t kLatest =
        duration_cast<std::chrono::seconds>(OAuthLogin::Moment::max().time_since_epoch()).count();
    return OAuthLogin::Moment(std::chrono::seconds(std::clamp(seconds, kEarliest, kLatest)));
}

std::int64_t toSeconds(OAuthLogin::Moment moment) {
    return std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
}

// `seconds` after `now`, in checked 64-bit seconds: a lifetime past the clock's range is its last moment.
OAuthLogin::Moment expiryAfter(OAuthLogin::Moment now, std::int64_t seconds) {
    std::int64_t expiry = 0;
    if (__builtin_add_overflow(toSeconds(now), seconds, &expiry)) {
        expiry =
            seconds > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return fromSeconds(expiry);
}

// The user a token reply names: "uid" (a number or a text) or "openid".
std::string userOf(const platform::Dictionary& reply) {
    std::string user = platform::stringForKey(reply, "uid");
    return user.empty() ? platform::stringForKey(reply, "openid") : user;
}

}  // namespace

bool OAuthLogin::isLoggedIn() const {
    return !accessToken.empty() && !userId.empty() && expirationDate != Moment{};
}

bool OAuthLogin::isValid(Moment now) const {
    return isLoggedIn() && expirationDate > now;
}

std::optional<OAuthLogin> OAuthLogin::fromTokenReply(const platform::Dictionary& reply, Moment now) {
    OAuthLogin login;
    login.accessToken = platform::stringForKey(reply, "access_token");
    if (login.accessToken.empty()) {
        return std::nullopt;
    }
    login.expirationDate = expiryAfter(now, platform::integerForKey(reply, "expires_in"));
    login.userId = userOf(reply);
    login.refreshToken = platform::stringForKey(reply, "refresh_token");
    login.userName = platform::stringForKey(reply, "name");
    return login;
}

std::optional<OAuthLogin> OAuthLoginStore::load() const {
    // A record an older build left in the user defaults holds the token in the clear: it goes, unread.
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (!platform::isAbsent(defaults.objectForKey(recordName_))) {
        defaults.removeObject(recordName_);
        defaults.synchronize();
    }
    const std::optional<std::string> text =
        platform::Keychain::defaultKeychain().secret(recordName_, kAccount);
    if (!text) {
        return std::nullopt;
    }
    const platform::Dictionary record = platform::Dictionary::parse(*text, nullptr, false);
    if (!record.is_object()) {
        platform::logFormat("the stored %@ record is damaged and was dropped", recordName_);
        remove();
        return std::nullopt;
    }
    OAuthLogin login;
    login.accessToken = platform::stringForKey(record, "AccessTokenKey");
    login.expirationDate = fromSeconds(platform::integerForKey(record, "ExpirationDateKey"));
    login.userId = platform::stringForKey(record, "UserIDKey");
    login.refreshToken = platform::stringForKey(record, "refresh_token");
    login.userName = platform::stringForKey(record, "name");
    return login;
}

void OAuthLoginStore::save(const OAuthLogin& login) const {
    platform::Dictionary record = {{"AccessTokenKey", login.accessToken},
                                   {"ExpirationDateKey", toSeconds(login.expirationDate)},
                                   {"UserIDKey", login.userId}};
    if (!login.refreshToken.empty()) {
        record["refresh_token"] = login.refreshToken;
    }
    if (!login.userName.empty()) {
        record["name"] = login.userName;
    }
    if (!platform::Keychain::defaultKeychain().setSecret(recordName_, kAccount, record.dump())) {
        platform::logFormat("the %@ record could not be stored", recordName_);
    }
}

void OAuthLoginStore::remove() const {
    platform::Keychain::defaultKeychain().removeSecret(recordName_, kAccount);
}

}  // namespace vorn::sharekit
