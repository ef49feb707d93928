// The project record and the payment credentials.
#pragma once

#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

class ProjectInfo {
  public:
    Text vornDesc;
    Text vornDisplayName;
    Text vornName;
    Text icon;
    Text keyword;
    Text merchantID;
    Text projectID;  // the application id every request and upload carries as "appId"
    Text version;    // never filled
    Text webAppName;
    Text webAppShortName;
    Text website;
    platform::Dictionary screenshots = platform::Dictionary::array();
    platform::Dictionary platforms = platform::Dictionary::array();

    ProjectInfo copy() const {
        ProjectInfo target = *this;
        target.version.reset();
        return target;
    }
};

class PasswordInfo {
  public:
    Text partner;
    Text privatekey;  // the decrypted signing key: never logged
    Text sellerAccount;
    Text md5Key;

    PasswordInfo copy() const { return *this; }
};

}  // namespace vorn
