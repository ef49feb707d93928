/*
 * Works on files and folders through std::filesystem, and through POSIX calls where links, open
 * flags or errno matter. One recursive helper makes missing folders, both for the standard
 * directories and ahead of a write. Stored files are read by opening first, then checking kind and
 * size on the open descriptor, then reading up to the limit; readRegularFile turns that outcome
 * into bytes or a log line. Both writing methods meet in writeThroughTemporary, where a
 * process-wide counter keeps the temporary names apart. Failures come back as return values, with
 * std::error_code used in place of exceptions.
 */
#include "Platform/Foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileCalls.h"
#include "Platform/Foundation/Log.h"

namespace fs = std::filesystem;

namespace vorn::platform {
namespace {

constexpr auto kOwnerOnlyFolder = fs::perms::owner_all;
constexpr mode_t kOwnerOnlyFile = 0600;

// Creates the folder and any missing folders above it, each created one owner-only.
bool createFolders(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) {
        return true;
    }
    // Parents come first: for /a/b/c with only /a present, the calls go down to /a, then make b,
    // then c. The root is its own parent, so the comparison with `folder` ends the recursion
    // there.
    if (folder.has_parent_path() && folder.parent_path() != folder && !createFolders(folder.parent_path())) {
        return false;
    }
    // create_directory also answers false when the folder is there already, as when another
    // process made it since the check above, so a second look decides whether this is a failure.
    if (!fs::create_directory(folder, error) && !fs::is_directory(folder, error)) {
        return false;
    }
    // The mode given at creation is subject to the umask, so it is set explicitly. A folder found
    // at the top of the function returned early and keeps the mode it had.
    fs::permissions(folder, kOwnerOnlyFolder, error);
    return true;
}

// The path comes back even when the folder could not be made; the caller then meets the failure
// when it uses the path.
std::string ensureFolder(const fs::path& folder) {
    createFolders(folder);
    return folder.string();
}

// Gives text such as 20240131T090507Z. It counts whole seconds, so two calls within one second
// give the same text and a name built from it needs its own check for being unused.
std::string utcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

FileReading failedReading(const std::string& path, int error) {
    return {FileReading::Outcome::Failed, {}, path + " cannot be read: " + std::strerror(error)};
}

FileReading refusedReading(std::string problem) {
    return {FileReading::Outcome::Refused, {}, std::move(problem)};
}

// Reads an open file to its end; refused when it holds more than `largest` (it grew since it was sized).
FileReading readAtMost(int descriptor, const std::string& path, std::uintmax_t expected,
                       std::uintmax_t largest) {
    std::string bytes;
    // Only a hint for the allocation: the file may have grown or shrunk since it was sized. The
    // caller has already held `expected` to `largest`, so the reservation is bounded too.
    bytes.reserve(static_cast<std::size_t>(expected));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t count = readSome(descriptor, path, chunk, sizeof chunk);
        // A signal interrupted the read before it delivered anything; the file is not at fault, so
        // the read is repeated.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return failedReading(path, errno);
        }
        if (count == 0) {
            return {FileReading::Outcome::Read, std::move(bytes), {}};
        }
        // Checked before appending, so `bytes` never exceeds the limit. With a limit of 100 and 90
        // bytes held, a chunk of 10 is accepted and one of 20 is refused.
        if (bytes.size() + static_cast<std::size_t>(count) > largest) {
            return refusedReading(
                format("%@ is larger than %d bytes", path, static_cast<std::int64_t>(largest)));
        }
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
}

}  // namespace

FileManager& FileManager::defaultManager() {
    static FileManager manager;
    return manager;
}

std::string FileManager::documentsDirectory() const {
    return ensureFolder(fs::path(Environment::dataFolder()) / "Documents");
}

std::string FileManager::cachesDirectory() const {
    return ensureFolder(fs::path(Environment::dataFolder()) / "Library" / "Caches");
}

std::string FileManager::libraryDirectory() const {
    return ensureFolder(fs::path(Environment::dataFolder()) / "Library");
}

bool FileManager::fileExists(const std::string& path) const {
    std::error_code error;
    return fs::exists(path, error);
}

bool FileManager::isDirectory(const std::string& path) const {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool FileManager::removeLinkAt(const std::string& path) const {
    std::error_code error;
    // symlink_status looks at the link itself, where status would describe its target. A path with
    // nothing at it is no link either, so it answers true.
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
        return true;
    }
    if (::unlink(path.c_str()) != 0) {
        logFormat("%@ is a link where the application keeps its own files, and cannot be removed: %@", path,
                  std::strerror(errno));
        return false;
    }
    logLine(path +
            " was a link where the application keeps its own files: the link was removed, what it "
            "pointed to left as it was");
    return true;
}

bool FileManager::createDirectory(const std::string& path, bool withIntermediates) const {
    if (withIntermediates) {
        return createFolders(path);
    }
    std::error_code error;
    // Without intermediates a missing parent makes this fail, and the final isDirectory answers
    // false. A folder that already exists keeps its mode and still counts as success.
    if (fs::create_directory(path, error)) {
        fs::permissions(path, kOwnerOnlyFolder, error);
    }
    return isDirectory(path);
}

bool FileManager::copyItem(const std::string& from, const std::string& to) const {
    std::error_code error;
    // Without this check a recursive copy onto an existing folder would merge into it.
    if (fs::exists(to, error)) {
        return false;
    }
    fs::copy(from, to, fs::copy_options::recursive, error);
    if (error) {
        logLine("copy failed: " + from + " -> " + to + ": " + error.message());
    }
    return !error;
}

bool FileManager::moveItem(const std::string& from, const std::string& to) const {
    std::error_code error;
    // Unlike copyItem, this replaces a file already at `to`. A rename cannot cross file systems,
    // and there is no fallback to copying, so such a move answers false.
    fs::rename(from, to, error);
    return !error;
}

bool FileManager::removeItem(const std::string& path) const {
    // remove_all takes a link at the root or below it for a file: it unlinks it and never enters it.
    std::error_code error;
    const auto removed = fs::remove_all(path, error);
    // Nothing at the path removes 0 entries and answers false. On an error the count is the
    // largest value of its type, so the count alone would not show failure.
    return !error && removed > 0;
}

std::uint64_t FileManager::sizeOfItem(const std::string& path) const {
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        return fs::file_size(path, error);
    }
    std::uint64_t total = 0;
    for (auto it = fs::recursive_directory_iterator(path, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from `error`, which ends the walk: an entry whose type cannot be told is
        // skipped and the rest are still counted.
        std::error_code entryError;
        if (it->is_regular_file(entryError)) {
            total += it->file_size(entryError);
        }
    }
    return total;
}

std::vector<std::string> FileManager::contentsOfDirectory(const std::string& path) const {
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = fs::directory_iterator(path, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable. A missing
    // folder gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FileManager::subpathsOfDirectory(const std::string& path) const {
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(path, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Folders are listed as well as files: a folder "a" holding "b.txt" gives both "a" and
        // "a/b.txt".
        paths.push_back(fs::relative(it->path(), path, error).string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::optional<std::string> FileManager::readFile(const std::string& path) const {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << stream.rdbuf();
    // An empty file gives an empty string, not none; none means the file could not be opened.
    return content.str();
}

std::optional<std::string> FileManager::readRegularFile(const std::string& path,
                                                        std::uintmax_t largest) const {
    FileReading reading = readStoredFile(path, largest);
    if (reading.outcome == FileReading::Outcome::Read) {
        return std::move(reading.bytes);
    }
    // A missing file carries no problem text, which is what keeps it out of the log.
    if (!reading.problem.empty()) {
        logLine(reading.problem);
    }
    return std::nullopt;
}

FileReading FileManager::readStoredFile(const std::string& path, std::uintmax_t largest) const {
    // Opened without waiting (a pipe with no writer would hold the open for good) and judged by what was
    // opened, so nothing can be swapped in between the check and the read.
    const OpenFile file(openFile(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.descriptor < 0) {
        // The default reading has the outcome Missing. The open follows links, so a link leading
        // nowhere also ends here.
        return errno == ENOENT ? FileReading{} : failedReading(path, errno);
    }
    struct stat status {};
    if (::fstat(file.descriptor, &status) != 0) {
        return failedReading(path, errno);
    }
    // A folder can be opened for reading, so a successful open does not yet prove a regular file.
    if (!S_ISREG(status.st_mode)) {
        return refusedReading(path + " is no regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > largest) {
        return refusedReading(format("%@ is larger than %d bytes", path, static_cast<std::int64_t>(largest)));
    }
    return readAtMost(file.descriptor, path, static_cast<std::uintmax_t>(status.st_size), largest);
}

bool FileManager::writeAtomically(const std::string& path, std::string_view bytes) const {
    return writeThroughTemporary(path, bytes, true);
}

bool FileManager::writeCacheFile(const std::string& path, std::string_view bytes) const {
    return writeThroughTemporary(path, bytes, false);
}

bool FileManager::writeThroughTemporary(const std::string& path, std::string_view bytes, bool syncs) const {
    static std::atomic<unsigned> counter{0};
    const fs::path target(path);
    if (target.has_parent_path()) {
        createFolders(target.parent_path());
    }
    // The process id separates processes and the counter separates calls within one, as in
    // "a.json.tmp.4242.0" and then "a.json.tmp.4242.1". The name stays in the target's folder
    // because a rename works only within one file system.
    const std::string temporary =
        path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
    // The temporary file is always made new: whatever stands at its name (a leftover, or a link to a file
    // not ours that a truncating open would empty) is removed itself, never written through.
    constexpr int kFreshFile = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = openFile(temporary, kFreshFile, kOwnerOnlyFile);
    if (descriptor < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0) {
        descriptor = openFile(temporary, kFreshFile, kOwnerOnlyFile);
    }
    if (descriptor < 0) {
        logFormat("cannot write %@: %@", path, std::strerror(errno));
        return false;
    }
    // A short write counts as failure. The sync must come before the rename, or after a power cut
    // the new name could stand over contents that never reached the disk.
    const bool written =
        writeFully(descriptor, path, bytes) == bytes.size() && (!syncs || ::fsync(descriptor) == 0);
    // Saved at once, since close may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    // The rename is tried only after a complete write, so a failed one leaves the target
    // untouched.
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // If the write succeeded, the rename failed and errno is its own; otherwise the saved
        // error tells why. It is taken before unlink can change errno.
        const int failure = written ? errno : error;
        ::unlink(temporary.c_str());
        logFormat("cannot write %@: %@", path, std::strerror(failure));
        return false;
    }
    return true;
}

std::string FileManager::damagedNameFor(const std::string& path) const {
    const std::string base = path + ".damaged-" + utcTimestamp();
    std::string aside = base;
    // Unused means nothing there at all: a link, even one leading nowhere, is not moved over.
    const auto isTaken = [](const std::string& name) {
        std::error_code error;
        return fs::exists(fs::symlink_status(name, error));
    };
    // The plain name is the first, so numbering starts at 2: "x.damaged-20240131T090507Z", then
    // the same with "-2", then "-3".
    for (int n = 2; isTaken(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    return aside;
}

std::optional<std::string> FileManager::moveAsideDamaged(const std::string& path) const {
    const std::string aside = damagedNameFor(path);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        logLine("cannot move the damaged file " + path + " aside: " + error.message());
        return std::nullopt;
    }
    return aside;
}

bool FileManager::setExcludedFromBackup(const std::string& path, bool excluded) const {
    const std::string name(kBackupAttribute);
    if (!excluded) {
        // ENODATA means the mark was not there, which is the state asked for.
        return ::removexattr(path.c_str(), name.c_str()) == 0 || errno == ENODATA;
    }
    const char value = 1;
    return ::setxattr(path.c_str(), name.c_str(), &value, 1, 0) == 0;
}

bool FileManager::isExcludedFromBackup(const std::string& path) const {
    const std::string name(kBackupAttribute);
    char value = 0;
    // getxattr answers the number of bytes read, so a missing attribute (-1) or an empty one (0)
    // counts as not excluded.
    return ::getxattr(path.c_str(), name.c_str(), &value, 1) == 1 && value == 1;
}

}  // namespace vorn::platform
