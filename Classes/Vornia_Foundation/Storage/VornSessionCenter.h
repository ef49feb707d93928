// Who the logged-in member is, and a few values of the device's user. Nothing is kept in memory: every
// value is one user-defaults key, read and written at once, so the session survives restarts. The
// member's password is the exception: it is a secret and lives in the keychain, kept after a logout
// (the login form refills it) until another user logs in or it is cleared.
#pragma once

#include <cstdint>
#include <optional>

#include "Classes/Vornia_Foundation/Storage/OptionalText.h"

namespace vorn {

class VornSessionCenter {
  public:
    static VornSessionCenter& defaultCenter();

    // Logged in: a member id is stored and the flag under "<member id>:login" is true.
    bool isLogin() const;
    void setLogin(const OptionalText& user, const OptionalText& memberId, const OptionalText& password,
                  bool login);
    void setLogin(const OptionalText& user, const OptionalText& memberId, const OptionalText& email,
                  const OptionalText& password, bool login);
    // Logout passes no member id and false. The stored password stays, unless `user` is someone else.
    void setLogin(const OptionalText& user, const OptionalText& memberId, bool login);

    void setCurrentUser(const OptionalText& user);
    OptionalText getCurrentUser() const;
    void setCurrentPassword(const OptionalText& password);
    OptionalText getCurrentUserPassword() const;
    void setCurrentMemberId(const OptionalText& memberId);
    OptionalText getCurrentMemberId() const;
    void setCurrentEmail(const OptionalText& email);
    OptionalText getCurrentEmail() const;
    void setCurrentUserMobile(const OptionalText& mobile);
    OptionalText getCurrentUserMobile() const;
    void setCurrentNibName(const OptionalText& nickname);
    OptionalText getCurrentNibName() const;
    void setCurrentUserImageUrlStr(const OptionalText& address);
    OptionalText getCurrentUserImageUrlStr() const;
    void setBackGroundImageUrlStr(const OptionalText& address);
    OptionalText getBackGroundImageUrlStr() const;
    void setCurrentScore(const OptionalText& score);
    OptionalText getCurrentScore() const;
    void setCurrentCardNo(const OptionalText& cardNumber);
    OptionalText getCurrentCardNo() const;

    void setMemberCenterMode(std::optional<std::int64_t> mode);
    std::optional<std::int64_t> getMemberCenterMode() const;
    void setAutoRemember(bool remember);
    bool getAutoRemember() const;

    // Coordinates, stored as "%f" texts.
    void saveCurrentLocationLatitude(double latitude);
    OptionalText getCurrentLocationLatitude() const;
    void saveCurrentLocationLongitude(double longitude);
    OptionalText getCurrentLocationLongitude() const;
    void saveCurrentLocationLatitudeForApple(double latitude);
    OptionalText getCurrentLocationLatitudeForApple() const;
    void saveCurrentLocationLongitudeForApple(double longitude);
    OptionalText getCurrentLocationLongitudeForApple() const;

  private:
    static std::string loginKey(const OptionalText& memberId);
};

}  // namespace vorn
