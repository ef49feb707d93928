/*
 * Keeps the session as separate stored values: texts, numbers and flags go through
 * VornLocalManager into the user defaults, the password into the keychain. The setLogin overloads
 * write the user, password and member id through the single setters and then a login flag whose
 * key contains the member id. isLogin goes the opposite way, from the stored member id to that
 * member's flag, so the two values have to be changed together. Since each value is written on its
 * own, a login is a series of writes and not one step.
 */
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"

#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {

using platform::Dictionary;

namespace {

// These texts are the keys of values already on the device, so changing one, even its odd spelling
// or the small "l" in "longitude", leaves the old value unread under the former key.
constexpr std::string_view kUser = "CURRENT_USER";
constexpr std::string_view kPassword = "CURRENT_PASSWORD";
constexpr std::string_view kMemberId = "CURRENT_MEMBER_ID";
constexpr std::string_view kEmail = "CURRENT_EMAIL";
constexpr std::string_view kMobile = "CURRENT_USER_MOBILE";
constexpr std::string_view kNickname = "CURRENT_NIBNAME";
constexpr std::string_view kAvatar = "CURRENT_USER_IMAGE_URLSTR";
constexpr std::string_view kBackground = "CURRENT_BG_URLSTR";
constexpr std::string_view kMemberCenterMode = "MEMBER_CENTER_MODE";
constexpr std::string_view kLatitude = "Latitude";
constexpr std::string_view kLongitude = "longitude";
constexpr std::string_view kLatitudeForApple = "LatitudeForApple";
constexpr std::string_view kLongitudeForApple = "longitudeForApple";
constexpr std::string_view kAutoRemember = "AUTO_REMEMBER";
constexpr std::string_view kScore = "CURRENT_SCORE";
constexpr std::string_view kCardNumber = "CURRENT_CARDNO";

// Together with kPassword this names the secret; writing, reading and removing it must use the
// same pair.
constexpr std::string_view kKeychainService = "VornSessionCenter";

// No text becomes the absent value, which removes the key instead of storing something empty. An
// empty text is still a text and is passed on as one.
void storeText(std::string_view key, const OptionalText& text) {
    VornLocalManager::sharedManager().saveData(text ? Dictionary(*text) : platform::absentValue(), key);
}

OptionalText storedText(std::string_view key) {
    return textOfValue(VornLocalManager::sharedManager().getDataByKey(key));
}

// "%f" keeps six decimals: 31.23041678 is stored as "31.230417", and that text is what the getters
// answer.
void storeCoordinate(std::string_view key, double degrees) {
    storeText(key, platform::format("%f", degrees));
}

}  // namespace

VornSessionCenter& VornSessionCenter::defaultCenter() {
    static VornSessionCenter center;  // stateless: every value lives in the current data folder
    return center;
}

// Each member has a flag of their own: member id "42" gives "42:login".
std::string VornSessionCenter::loginKey(const OptionalText& memberId) {
    return platform::format("%@:login", memberId);
}

// Only the flag of the member id stored now is read. After member "42" logs out with no member id
// and false, "42:login" is still true but no longer looked up; storing "42" again through
// setCurrentMemberId alone would make this answer true.
bool VornSessionCenter::isLogin() const {
    return platform::boolValue(
        VornLocalManager::sharedManager().getDataByKey(loginKey(getCurrentMemberId())));
}

// A missing password removes the stored one here, unlike in the overload without a password. The
// stored email is left as it was.
void VornSessionCenter::setLogin(const OptionalText& user, const OptionalText& memberId,
                                 const OptionalText& password, bool login) {
    setCurrentUser(user);
    setCurrentPassword(password);
    setCurrentMemberId(memberId);
    VornLocalManager::sharedManager().saveData(login, loginKey(memberId));
}

// As above, but the email is replaced too, and removed when none is given.
void VornSessionCenter::setLogin(const OptionalText& user, const OptionalText& memberId,
                                 const OptionalText& email, const OptionalText& password, bool login) {
    setCurrentUser(user);
    setCurrentPassword(password);
    setCurrentMemberId(memberId);
    setCurrentEmail(email);
    VornLocalManager::sharedManager().saveData(login, loginKey(memberId));
}

void VornSessionCenter::setLogin(const OptionalText& user, const OptionalText& memberId, bool login) {
    // The password stays for the login form to refill after a logout; it belongs to one user, so it
    // goes when someone else takes the session.
    if (user != getCurrentUser()) {
        setCurrentPassword(std::nullopt);
    }
    setCurrentUser(user);
    setCurrentMemberId(memberId);
    VornLocalManager::sharedManager().saveData(login, loginKey(memberId));
}

void VornSessionCenter::setCurrentUser(const OptionalText& user) {
    storeText(kUser, user);
}
OptionalText VornSessionCenter::getCurrentUser() const {
    return storedText(kUser);
}

void VornSessionCenter::setCurrentPassword(const OptionalText& password) {
    auto& keychain = platform::Keychain::defaultKeychain();
    // No password means removal; an empty one is stored as a secret like any other text.
    const bool stored = password ? keychain.setSecret(kKeychainService, kPassword, *password)
                                 : keychain.removeSecret(kKeychainService, kPassword);
    // A failure is only logged, since the method returns nothing; callers cannot tell from here
    // that the file is behind.
    if (!stored) {
        platform::logLine(
            "the member's password is not updated in the keychain's file yet: kept for the run, written "
            "again later");
    }
    // Never in the user defaults, not even a copy left by an earlier version.
    if (!platform::isAbsent(VornLocalManager::sharedManager().getDataByKey(kPassword))) {
        storeText(kPassword, std::nullopt);
    }
}

// Read from the keychain alone, with no fallback to the user defaults.
OptionalText VornSessionCenter::getCurrentUserPassword() const {
    return platform::Keychain::defaultKeychain().secret(kKeychainService, kPassword);
}

// This also changes which login flag isLogin reads, so a change of member belongs in setLogin,
// which writes both.
void VornSessionCenter::setCurrentMemberId(const OptionalText& memberId) {
    storeText(kMemberId, memberId);
}
OptionalText VornSessionCenter::getCurrentMemberId() const {
    return storedText(kMemberId);
}
void VornSessionCenter::setCurrentEmail(const OptionalText& email) {
    storeText(kEmail, email);
}
OptionalText VornSessionCenter::getCurrentEmail() const {
    return storedText(kEmail);
}
void VornSessionCenter::setCurrentUserMobile(const OptionalText& mobile) {
    storeText(kMobile, mobile);
}
OptionalText VornSessionCenter::getCurrentUserMobile() const {
    return storedText(kMobile);
}
void VornSessionCenter::setCurrentNibName(const OptionalText& nickname) {
    storeText(kNickname, nickname);
}
OptionalText VornSessionCenter::getCurrentNibName() const {
    return storedText(kNickname);
}
void VornSessionCenter::setCurrentUserImageUrlStr(const OptionalText& address) {
    storeText(kAvatar, address);
}
OptionalText VornSessionCenter::getCurrentUserImageUrlStr() const {
    return storedText(kAvatar);
}
void VornSessionCenter::setBackGroundImageUrlStr(const OptionalText& address) {
    storeText(kBackground, address);
}
OptionalText VornSessionCenter::getBackGroundImageUrlStr() const {
    return storedText(kBackground);
}
void VornSessionCenter::setCurrentScore(const OptionalText& score) {
    storeText(kScore, score);
}
OptionalText VornSessionCenter::getCurrentScore() const {
    return storedText(kScore);
}
void VornSessionCenter::setCurrentCardNo(const OptionalText& cardNumber) {
    storeText(kCardNumber, cardNumber);
}
OptionalText VornSessionCenter::getCurrentCardNo() const {
    return storedText(kCardNumber);
}

// No mode removes the key, which keeps "never set" apart from a stored mode of 0.
void VornSessionCenter::setMemberCenterMode(std::optional<std::int64_t> mode) {
    VornLocalManager::sharedManager().saveData(mode ? Dictionary(*mode) : platform::absentValue(),
                                               kMemberCenterMode);
}

std::optional<std::int64_t> VornSessionCenter::getMemberCenterMode() const {
    const Dictionary mode = VornLocalManager::sharedManager().getDataByKey(kMemberCenterMode);
    // Absence is tested before the conversion, because an integer alone could not tell a missing
    // mode from 0.
    return platform::isAbsent(mode) ? std::nullopt : std::optional(platform::integerValue(mode));
}

void VornSessionCenter::setAutoRemember(bool remember) {
    VornLocalManager::sharedManager().saveData(remember, kAutoRemember);
}

bool VornSessionCenter::getAutoRemember() const {
    return platform::boolValue(VornLocalManager::sharedManager().getDataByKey(kAutoRemember));
}

// Latitude and longitude are saved by separate calls, so a caller has to make both for the stored
// pair to belong to one place.
void VornSessionCenter::saveCurrentLocationLatitude(double latitude) {
    storeCoordinate(kLatitude, latitude);
}
OptionalText VornSessionCenter::getCurrentLocationLatitude() const {
    return storedText(kLatitude);
}
void VornSessionCenter::saveCurrentLocationLongitude(double longitude) {
    storeCoordinate(kLongitude, longitude);
}
OptionalText VornSessionCenter::getCurrentLocationLongitude() const {
    return storedText(kLongitude);
}
// The ForApple pair has keys of its own; saving it leaves the other pair unchanged, and nothing
// here converts between the two.
void VornSessionCenter::saveCurrentLocationLatitudeForApple(double latitude) {
    storeCoordinate(kLatitudeForApple, latitude);
}
OptionalText VornSessionCenter::getCurrentLocationLatitudeForApple() const {
    return storedText(kLatitudeForApple);
}
void VornSessionCenter::saveCurrentLocationLongitudeForApple(double longitude) {
    storeCoordinate(kLongitudeForApple, longitude);
}
OptionalText VornSessionCenter::getCurrentLocationLongitudeForApple() const {
    return storedText(kLongitudeForApple);
}

}  // namespace vorn
