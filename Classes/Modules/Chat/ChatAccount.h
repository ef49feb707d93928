// The device's chat account: its user name is a local setting, its password a secret. Every device uses
// the one password of the build (setting "ChatAccountPassword"); the stored copy lives in the keychain,
// never in the user defaults or a log.
#pragma once

#include <optional>
#include <string>

namespace vorn::chat {

inline constexpr const char* kChatAccountPasswordSetting = "ChatAccountPassword";
inline constexpr const char* kDeviceTokenUUIDKey = "deviceTokenUUID";  // user default: the user name
inline constexpr const char* kHasRegisteredKey = "hasRegistered";      // user default: set once registered

class ChatAccount {
  public:
    // The build's account password.
    static std::string buildPassword();
    // Keeps `password` as the account's stored password; false when the keychain could not save it.
    static bool storePassword(const std::string& password);
    static std::optional<std::string> storedPassword();
};

}  // namespace vorn::chat
