/*
 * Keeps secrets in a dictionary in memory and writes the whole of it to a property list file after
 * a change. Setting and removing go through change, which updates the memory first and then calls
 * save; a failed save leaves unsaved_ set, so the retry callback, finishWrites or the destructor
 * tries again. While the file is unreadable, changes_ records the run's edits, and save must first
 * merge them with the file. One mutex guards this state, and change, save and joinWithFile expect
 * it held.
 */
#include "Platform/Foundation/Keychain.h"

#include <memory>

#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/PropertyList.h"

namespace vorn::platform {

Keychain& Keychain::defaultKeychain() {
    return instanceForEnvironment<Keychain>([] {
        const std::string folder = FileManager::defaultManager().libraryDirectory() + "/Keychain";
        FileManager::defaultManager().createDirectory(folder);
        return std::make_unique<Keychain>(folder + "/secrets.plist");
    });
}

Keychain::Keychain(std::string path)
    : path_(std::move(path)), retry_("keychain (" + path_ + ")", [this] {
          const std::lock_guard lock(mutex_);
          if (unsaved_ && !save()) {
              retry_.failed();
          }
      }) {
    StoredDictionary stored = readDataFile(path_, "keychain");
    items_ = std::move(stored.values);
    fileRead_ = !stored.unreadable;
    if (!fileRead_) {
        logFormat(
            "keychain: the secrets of this run are kept in memory, and written with the file's own "
            "once it reads again: %@",
            path_);
    }
}

Keychain::~Keychain() {
    const std::lock_guard lock(mutex_);
    if (unsaved_ && !save()) {
        logFormat("keychain not saved as it closed; the secrets changed in this run are lost: %@", path_);
    }
}

std::string Keychain::itemKey(std::string_view service, std::string_view account) {
    // The separator keeps service "ab" with account "c" apart from service "a" with account "bc".
    return std::string(service) + "\x1f" + std::string(account);
}

bool Keychain::setSecret(std::string_view service, std::string_view account, std::string_view secret) {
    const std::lock_guard lock(mutex_);
    return change(itemKey(service, account), std::string(secret));
}

std::optional<std::string> Keychain::secret(std::string_view service, std::string_view account) const {
    const std::lock_guard lock(mutex_);
    const Dictionary& value = valueForKey(items_, itemKey(service, account));
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

bool Keychain::removeSecret(std::string_view service, std::string_view account) {
    const std::lock_guard lock(mutex_);
    const std::string key = itemKey(service, account);
    // Nothing to do for a secret it does not hold, unless the file it has not read holds it.
    if (!items_.contains(key) && fileRead_) {
        return true;
    }
    return change(key, nullptr);
}

bool Keychain::change(const std::string& key, Dictionary value) {
    if (value.is_null()) {
        items_.erase(key);
    } else {
        // Copied, not moved, because the value may still be needed for changes_ below.
        items_[key] = value;
    }
    if (!fileRead_) {
        // A null is stored as the mark of a removal, which joinWithFile turns into an erase.
        changes_[key] = std::move(value);
    }
    unsaved_ = true;
    if (save()) {
        return true;
    }
    retry_.failed();
    return false;
}

bool Keychain::save() {
    // Writing items_ before the join would replace the file's unread secrets with this run's
    // changes alone.
    if (!fileRead_ && !joinWithFile()) {
        return false;
    }
    // Binary form keeps the secrets from being read at a glance; the file mode keeps others out.
    if (!writePropertyList(path_, items_, PropertyListFormat::Binary)) {
        return false;
    }
    unsaved_ = false;
    retry_.succeeded();
    return true;
}

// If the file holds A and B, and the run removed A and set B and C, the result is the run's B and
// C. Once joined, fileRead_ stays true even if the write that follows fails, so the next save only
// has to write.
bool Keychain::joinWithFile() {
    StoredDictionary stored = readDataFile(path_, "keychain");
    if (stored.unreadable) {
        return false;
    }
    const std::size_t heldInFile = stored.values.size();
    Dictionary joined = std::move(stored.values);
    for (const auto& [key, value] : changes_.items()) {
        if (value.is_null()) {
            joined.erase(key);
        } else {
            joined[key] = value;
        }
    }
    logFormat("keychain reads again: the %d changes of this run are joined with the %d secrets it holds",
              changes_.size(), heldInFile);
    items_ = std::move(joined);
    changes_ = Dictionary::object();
    fileRead_ = true;
    return true;
}

bool Keychain::finishWrites() {
    const std::lock_guard lock(mutex_);
    // save takes no lock itself, so it can run here under the one already held, through all the
    // tries.
    if (!unsaved_ || tryBeforeTheRunEnds([this] { return save(); })) {
        return true;
    }
    logFormat(
        "keychain still not saved as the run ends (the last try failed%@); the secrets changed in this "
        "run are lost: %@",
        fileRead_ ? "" : ", the file could not be read and is left as it is", path_);
    return false;
}

}  // namespace vorn::platform
