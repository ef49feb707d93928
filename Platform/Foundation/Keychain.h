// Secrets at rest (member password, chat password, sign-in tokens): one owner-only file in the data
// folder, never the user defaults and never a log line.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::platform {

class Keychain {
  public:
    // The keychain of the current data folder (<data>/Library/Keychain/secrets.plist, mode 0600).
    static Keychain& defaultKeychain();

    explicit Keychain(std::string path);

    bool setSecret(std::string_view service, std::string_view account, std::string_view secret);
    std::optional<std::string> secret(std::string_view service, std::string_view account) const;
    bool removeSecret(std::string_view service, std::string_view account);

  private:
    static std::string itemKey(std::string_view service, std::string_view account);
    bool save();

    std::string path_;
    mutable std::mutex mutex_;
    Dictionary items_ = Dictionary::object();
};

}  // namespace vorn::platform
