// Files and folders of the data folder: Documents and Caches, atomic writes, sizes, enumeration and
// the backup-exclusion attribute.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::platform {

// What a bounded read of a stored file found.
struct FileReading {
    enum class Outcome {
        Read,
        Missing,  // nothing at the path
        Refused,  // something that is no small regular file (a pipe, a device, a folder, a file too large)
        Failed,   // an open or a read failed (an I/O error, no permission): the file may read another time
    };
    Outcome outcome = Outcome::Missing;
    std::string bytes;    // when read
    std::string problem;  // why refused or failed, naming the path
};

class FileManager {
  public:
    static FileManager& defaultManager();

    std::string documentsDirectory() const;  // <data>/Documents, created on first use
    std::string cachesDirectory() const;     // <data>/Library/Caches, created on first use
    std::string libraryDirectory() const;    // <data>/Library

    bool fileExists(const std::string& path) const;
    bool isDirectory(const std::string& path) const;
    // A link standing where a file or folder of the application's should be is removed itself, with a log
    // line; what it points to is never touched. Answers whether no link stands there now (false only when
    // one could not be removed): a caller walks, empties or writes the path only then.
    bool removeLinkAt(const std::string& path) const;
    // Folders it creates are the owner's only (mode 0700).
    bool createDirectory(const std::string& path, bool withIntermediates = true) const;
    bool copyItem(const std::string& from, const std::string& to) const;  // fails when `to` exists
    bool moveItem(const std::string& from, const std::string& to) const;
    // Files and whole folders, never following a link: one at the path or inside the folder is removed
    // itself, not entered.
    bool removeItem(const std::string& path) const;
    // Size of a file, or of every file below a folder.
    std::uint64_t sizeOfItem(const std::string& path) const;
    // Names directly in a folder, sorted; paths of every file below it with `subpathsOfDirectory`.
    std::vector<std::string> contentsOfDirectory(const std::string& path) const;
    std::vector<std::string> subpathsOfDirectory(const std::string& path) const;

    // Reads the whole file, whatever it is: only for files the application ships or the person names.
    // Stored files go through `readRegularFile`.
    std::optional<std::string> readFile(const std::string& path) const;
    // The bytes of a regular file (a link is followed to one) no larger than `largest`; none for anything
    // else (a device such as /dev/zero, a pipe, a folder, a file too large), with a log line saying why;
    // none without a line for a file that is not there. A pipe never holds the caller.
    std::optional<std::string> readRegularFile(const std::string& path, std::uintmax_t largest) const;
    // The same read, saying what it found, for a store that treats a failure of the moment apart from a
    // file that is no store file; nothing is logged.
    FileReading readStoredFile(const std::string& path, std::uintmax_t largest) const;
    // Writes to a temporary file beside the target ("<name>.tmp.<process>.<n>"), flushes it and renames
    // it over the target, so a crash leaves either the old or the new content whole. The file is the
    // owner's only (mode 0600).
    bool writeAtomically(const std::string& path, std::string_view bytes) const;
    // The same without the flush to the disk, for caches: a crash of the process still leaves the old or
    // the new content whole, but a power cut may leave the file empty or lose it (the cache then fetches
    // it again). Saves a disk sync per file written.
    bool writeCacheFile(const std::string& path, std::string_view bytes) const;

    // Moves a file that cannot be read out of the way, to "<name>.damaged-<UTC time>" beside it, so that
    // it is kept for inspection and a fresh one takes its place; answers where it went (none, with a log
    // line, when it could not be moved).
    std::optional<std::string> moveAsideDamaged(const std::string& path) const;
    // The name `moveAsideDamaged` would move the file to now: "<name>.damaged-<UTC time>", unused.
    std::string damagedNameFor(const std::string& path) const;

    // Marks a file or folder as kept out of device backups (an extended attribute where the file system
    // allows one); answers whether the mark was set.
    bool setExcludedFromBackup(const std::string& path, bool excluded) const;
    bool isExcludedFromBackup(const std::string& path) const;

    static constexpr std::string_view kBackupAttribute = "user.com.apple.MobileBackup";

  private:
    bool writeThroughTemporary(const std::string& path, std::string_view bytes, bool syncs) const;
};

}  // namespace vorn::platform
