// Secrets at rest (member password, chat password, sign-in tokens): one owner-only file in the data
// folder, never the user defaults and never a log line. A secret whose write fails is kept in memory and
// written again (WriteRetry.h). A file that cannot be read for now (an I/O error) is left as it is: the
// secrets of the run are kept in memory, and once the file reads again they are joined with its own and
// written (the run's changes win, a secret it removed stays removed).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"
#include "Platform/Foundation/WriteRetry.h"

namespace vorn::platform {

class Keychain {
  public:
    // The keychain of the current data folder (<data>/Library/Keychain/secrets.plist, mode 0600).
    static Keychain& defaultKeychain();

    explicit Keychain(std::string path);
    ~Keychain();
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    // Answer whether the change is on disk; the secret is kept for the run either way.
    bool setSecret(std::string_view service, std::string_view account, std::string_view secret);
    std::optional<std::string> secret(std::string_view service, std::string_view account) const;
    bool removeSecret(std::string_view service, std::string_view account);

    // The end of the run: what is not on disk yet is written, tried a few times within a second, and the
    // log says if it could not be. Answers whether the keychain is on disk.
    bool finishWrites();

  private:
    static std::string itemKey(std::string_view service, std::string_view account);
    // A change of the item (null: removed); answers whether the keychain is on disk with it.
    bool change(const std::string& key, Dictionary value);
    bool save();
    // Reads the file again and lays the run's changes over what it holds; false while it cannot be read.
    bool joinWithFile();

    std::string path_;
    mutable std::mutex mutex_;
    Dictionary items_ = Dictionary::object();
    bool unsaved_ = false;                       // items_ differ from the file
    bool fileRead_ = true;                       // false: items_ hold only this run's changes
    Dictionary changes_ = Dictionary::object();  // the run's changes while the file is not read
    WriteRetry retry_;
};

}  // namespace vorn::platform
