/*
 * Holds settings in memory and copies them to one file, with mutex_ guarding the values and flags
 * once the store is built. The setters go through setObject, which books one saveIfChanged on the
 * main run loop; that hands serialized bytes to the writer thread, where write puts them on disk.
 * synchronize, finishWrites and the destructor call save on their own thread instead. They wait
 * for the writer before locking mutex_, because a failing write needs that mutex to finish.
 */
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

// retry_ builds its label from path_, which is filled by then because members are initialised in
// the order they are declared.
UserDefaults::UserDefaults(std::string path)
    : path_(std::move(path)),
      retry_("user defaults (" + path_ + ")", [this] { saveIfChanged(); }),
      writer_(std::make_unique<BackgroundQueue>()) {
    load();
}

UserDefaults::~UserDefaults() {
    // The booked perform captures this, so it is dropped before the object goes; changed_ still
    // marks what it would have written.
    RunLoop::main().cancelPerforms(this, kSavePerform);
    waitUntilWritten();
    const std::lock_guard lock(mutex_);
    if (changed_ && !inMemoryOnly_ && !save()) {
        logFormat("user defaults not saved as the store closed; this run's last changes are lost: %@", path_);
    }
}

void UserDefaults::load() {
    StoredDictionary stored = readDataFile(path_, "user defaults");
    values_ = std::move(stored.values);
    inMemoryOnly_ = stored.unreadable;
    if (inMemoryOnly_) {
        logFormat(
            "user defaults of this run are kept in memory only, never written over the file, which the "
            "next start reads again: %@",
            path_);
    }
}

namespace {

// Binary: compact and quick to read back, however deep a stored value nests (XML indents each level).
bool writeStore(const std::string& path, const std::string& bytes) {
    // A serializer that gives no bytes counts as a failed write, so the file is not replaced by an
    // empty one.
    return !bytes.empty() && FileManager::defaultManager().writeAtomically(path, bytes);
}

}  // namespace

// Call with mutex_ held: values_ and changed_ are used here without locking.
bool UserDefaults::save() {
    changed_ = false;
    if (writeStore(path_, serializePropertyList(values_, PropertyListFormat::Binary))) {
        retry_.succeeded();
        return true;
    }
    changed_ = true;
    return false;
}

// Works on bytes serialized earlier and takes mutex_ just after a failure, so setters need not
// wait for the disk.
void UserDefaults::write(const std::string& bytes) {
    if (writeStore(path_, bytes)) {
        retry_.succeeded();
        return;
    }
    const std::lock_guard lock(mutex_);
    changed_ = true;  // what the store holds now is written by the next try, this write's values with it
    retry_.failed();
}

void UserDefaults::setObject(std::string_view key, const Dictionary& value) {
    const std::lock_guard lock(mutex_);
    if (value.is_discarded() || value.is_null()) {
        const auto found = values_.find(key);
        // Removing a key that is not there books no write; storing a value equal to the old one
        // does.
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
    if (inMemoryOnly_) {
        return;
    }
    RunLoop& loop = RunLoop::main();
    // Asked of the loop rather than remembered: a loop that was reset has dropped the write.
    if (!loop.hasPendingPerform(this, kSavePerform)) {
        loop.performAfter(this, std::string(kSavePerform), Duration(0), [this] { saveIfChanged(); });
    }
}

void UserDefaults::saveIfChanged() {
    const std::lock_guard lock(mutex_);
    if (!changed_ || inMemoryOnly_) {
        return;
    }
    // Cleared at the hand-over, not after the write: a value set while the writer is busy raises
    // it again and gets a write of its own.
    changed_ = false;
    // Serialized here, under the lock, so the writer thread does not touch values_.
    writer_->async(
        [this, bytes = serializePropertyList(values_, PropertyListFormat::Binary)] { write(bytes); });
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

// Returns a copy made under the lock, as a reference into values_ could be changed or erased by a
// setter on another thread.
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
    if (inMemoryOnly_) {
        return false;
    }
    if (!save()) {
        retry_.failed();
        return false;
    }
    return true;
}

bool UserDefaults::finishWrites() {
    RunLoop::main().cancelPerforms(this, kSavePerform);
    waitUntilWritten();
    const std::lock_guard lock(mutex_);
    if (inMemoryOnly_) {
        logFormat("user defaults of this run were kept in memory only (the file could not be read): %@",
                  path_);
        return false;
    }
    // After the wait, a clear changed_ means the last write handed over did not fail. The tries
    // run with mutex_ held, so setters on other threads block until they end.
    if (!changed_ || tryBeforeTheRunEnds([this] { return save(); })) {
        return true;
    }
    logFormat(
        "user defaults still not saved as the run ends (the last try failed); this run's changes since "
        "the last write are lost: %@",
        path_);
    return false;
}

}  // namespace vorn::platform
