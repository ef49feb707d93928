#include "Platform/Foundation/UserDefaults.h"

#include <memory>

#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {

UserDefaults& UserDefaults::standardUserDefaults() {
    return instanceForEnvironment<UserDefaults>([] {
        const std::string library = FileManager::defaultManager().libraryDirectory();
        return std::make_unique<UserDefaults>(library + "/Preferences/defaults.plist");
    });
}

namespace {

constexpr std::string_view kSavePerform = "saveUserDefaults";

}  // namespace

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {
    load();
}

UserDefaults::~UserDefaults() {
    RunLoop::main().cancelPerforms(this, kSavePerform);
    saveIfChanged();
}

void UserDefaults::load() {
    if (auto stored = readDataFile(path_, "user defaults")) {
        values_ = std::move(*stored);
    }
}

bool UserDefaults::save() {
    changed_ = false;
    // Binary: compact and quick to read back, however deep a stored value nests (XML indents each level).
    if (!writePropertyList(path_, values_, PropertyListFormat::Binary)) {
        logLine("user defaults not saved: " + path_);
        return false;
    }
    return true;
}

void UserDefaults::setObject(std::string_view key, const Dictionary& value) {
    const std::lock_guard lock(mutex_);
    if (value.is_discarded() || value.is_null()) {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            return;
        }
        values_.erase(found);
    } else {
        values_[std::string(key)] = value;
    }
    scheduleSave();
}

void UserDefaults::scheduleSave() {
    changed_ = true;
    RunLoop& loop = RunLoop::main();
    // Asked of the loop rather than remembered: a loop that was reset has dropped the write.
    if (!loop.hasPendingPerform(this, kSavePerform)) {
        loop.performAfter(this, std::string(kSavePerform), Duration(0), [this] { saveIfChanged(); });
    }
}

void UserDefaults::saveIfChanged() {
    const std::lock_guard lock(mutex_);
    if (changed_) {
        save();
    }
}

void UserDefaults::setString(std::string_view key, std::string_view value) {
    setObject(key, std::string(value));
}

void UserDefaults::setInteger(std::string_view key, std::int64_t value) {
    setObject(key, value);
}

void UserDefaults::setDouble(std::string_view key, double value) {
    setObject(key, value);
}

void UserDefaults::setBool(std::string_view key, bool value) {
    setObject(key, value);
}

void UserDefaults::removeObject(std::string_view key) {
    setObject(key, absentValue());
}

Dictionary UserDefaults::objectForKey(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    return valueForKey(values_, key);
}

std::string UserDefaults::stringForKey(std::string_view key) const {
    return stringValue(objectForKey(key));
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
    return integerValue(objectForKey(key));
}

double UserDefaults::doubleForKey(std::string_view key) const {
    return doubleValue(objectForKey(key));
}

bool UserDefaults::boolForKey(std::string_view key) const {
    return boolValue(objectForKey(key));
}

bool UserDefaults::synchronize() {
    const std::lock_guard lock(mutex_);
    return save();
}

}  // namespace vorn::platform
