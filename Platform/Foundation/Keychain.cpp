#include "Platform/Foundation/Keychain.h"

#include <memory>

#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"

namespace vorn::platform {

Keychain& Keychain::defaultKeychain() {
    return instanceForEnvironment<Keychain>([] {
        const std::string folder = FileManager::defaultManager().libraryDirectory() + "/Keychain";
        FileManager::defaultManager().createDirectory(folder);
        return std::make_unique<Keychain>(folder + "/secrets.plist");
    });
}

Keychain::Keychain(std::string path) : path_(std::move(path)) {
    if (auto stored = readDataFile(path_, "keychain")) {
        items_ = std::move(*stored);
    }
}

std::string Keychain::itemKey(std::string_view service, std::string_view account) {
    return std::string(service) + "\x1f" + std::string(account);
}

bool Keychain::setSecret(std::string_view service, std::string_view account, std::string_view secret) {
    const std::lock_guard lock(mutex_);
    items_[itemKey(service, account)] = std::string(secret);
    return save();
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
    if (items_.erase(itemKey(service, account)) == 0) {
        return true;
    }
    return save();
}

bool Keychain::save() {
    // Binary form keeps the secrets from being read at a glance; the file mode keeps others out.
    return writePropertyList(path_, items_, PropertyListFormat::Binary);
}

}  // namespace vorn::platform
