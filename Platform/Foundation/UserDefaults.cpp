#include "Platform/Foundation/UserDefaults.h"

#include <memory>

#include "Platform/Foundation/BackgroundQueue.h"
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

UserDefaults::UserDefaults(std::string path)
    : path_(std::move(path)), writer_(std::make_unique<BackgroundQueue>()) {
    load();
}

UserDefaults::~UserDefaults() {
    RunLoop::main().cancelPerforms(this, kSavePerform);
    waitUntilWritten();
    const std::lock_guard lock(mutex_);
    if (changed_) {
        save();
    }
}

void UserDefaults::load() {
    if (auto stored = readDataFile(path_, "user defaults")) {
        values_ = std::move(*stored);
    }
}

namespace {

// Binary: compact and quick to read back, however deep a stored value nests (XML indents each level).
bool writeStore(const std::string& path, const std::string& bytes) {
    if (bytes.empty() || !FileManager::defaultManager().writeAtomically(path, bytes)) {
        logLine("user defaults not saved: " + path);
        return false;
    }
    return true;
}

}  // namespace

bool UserDefaults::save() {
    changed_ = false;
    return writeStore(path_, serializePropertyList(values_, PropertyListFormat::Binary));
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
    if (!changed_) {
        return;
    }
    changed_ = false;
    writer_->async([path = path_, bytes = serializePropertyList(values_, PropertyListFormat::Binary)] {
        writeStore(path, bytes);
    });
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

void UserDefaults::waitUntilWritten() {
    writer_->waitUntilIdle();
}

bool UserDefaults::synchronize() {
    waitUntilWritten();  // an older write must not land after this one
    const std::lock_guard lock(mutex_);
    return save();
}

}  // namespace vorn::platform
