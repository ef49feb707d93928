/*
 * Reads the build's account password from the bundle settings and keeps a copy in the default
 * keychain. Saving and reading share one service and account pair; changing either name leaves a
 * copy already stored out of reach.
 */
#include "Classes/Modules/Chat/ChatAccount.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Keychain.h"

namespace vorn::chat {

namespace {

constexpr const char* kKeychainService = "chat";
constexpr const char* kKeychainAccount = "deviceTokenUUIDPassword";

}  // namespace

std::string ChatAccount::buildPassword() {
    return platform::Bundle::mainBundle().setting(kChatAccountPasswordSetting);
}

bool ChatAccount::storePassword(const std::string& password) {
    return platform::Keychain::defaultKeychain().setSecret(kKeychainService, kKeychainAccount, password);
}

std::optional<std::string> ChatAccount::storedPassword() {
    return platform::Keychain::defaultKeychain().secret(kKeychainService, kKeychainAccount);
}

}  // namespace vorn::chat
