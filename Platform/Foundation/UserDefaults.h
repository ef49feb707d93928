// Small settings kept as one binary property list in the data folder (an XML one is read as well). Changes
// are written to disk once per turn of the main run loop, however many keys the turn set, atomically and
// owner-only, so a crash never leaves a half-written file. The turn's write (and its wait for the disk)
// is done by a writer thread of the store's own, in order; `synchronize` writes at once, after the
// writer's pending writes, and a store that goes writes what it still holds. A write that fails stays
// pending and is made again (WriteRetry.h); `finishWrites` makes the last tries when the run ends. A file
// whose content is damaged is moved aside at load; one that cannot be read for now (an I/O error) is left
// as it is, and the store keeps this run's values in memory only, never writing over it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"
#include "Platform/Foundation/WriteRetry.h"

namespace vorn::platform {

class BackgroundQueue;

class UserDefaults {
  public:
    // The store of the current data folder (<data>/Library/Preferences/defaults.plist).
    static UserDefaults& standardUserDefaults();

    explicit UserDefaults(std::string path);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Setting an absent or null value removes the key.
    void setObject(std::string_view key, const Dictionary& value);
    void setString(std::string_view key, std::string_view value);
    void setInteger(std::string_view key, std::int64_t value);
    void setDouble(std::string_view key, double value);
    void setBool(std::string_view key, bool value);
    void removeObject(std::string_view key);

    Dictionary objectForKey(std::string_view key) const;  // absent when missing
    std::string stringForKey(std::string_view key) const;
    std::int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;

    // Writes the store now; answers whether it is on disk.
    bool synchronize();
    // Blocks until the writes handed to the writer so far are done (for a reader of the file).
    void waitUntilWritten();
    // The end of the run: what is not on disk yet is written, tried a few times within a second, and the
    // log says if it could not be. Answers whether the store is on disk (false when held in memory only).
    bool finishWrites();
    const std::string& path() const { return path_; }
    // Whether the file could not be read at load: the run's values are held in memory only.
    bool isInMemoryOnly() const {
        const std::lock_guard lock(mutex_);
        return inMemoryOnly_;
    }

  private:
    void load();
    // Writes the store and waits for the disk; answers whether it is there (when not, the store stays
    // changed).
    bool save();
    // After a change: the store is handed to the writer once the current turn of the main run loop ends.
    void scheduleSave();
    void saveIfChanged();
    // On the writer's thread.
    void write(const std::string& bytes);

    std::string path_;
    mutable std::mutex mutex_;
    Dictionary values_ = Dictionary::object();
    bool changed_ = false;       // since the last write handed over, or again when a write failed
    bool inMemoryOnly_ = false;  // the file could not be read: this run never writes over it
    WriteRetry retry_;
    std::unique_ptr<BackgroundQueue> writer_;  // last: it goes first, with any write still running
};

}  // namespace vorn::platform
