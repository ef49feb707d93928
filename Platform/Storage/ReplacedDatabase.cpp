#include "Platform/Storage/ReplacedDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/FileCalls.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Storage/DamageNote.h"
#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/Storage/SalvagedTables.h"
#include "Platform/Storage/SqliteHandles.h"

namespace fs = std::filesystem;

namespace vorn::platform {
namespace {

// The first line of a damage note once a replacement began, before the name of the copy beside the file.
constexpr std::string_view kCopyRecord = "set aside as ";
// The header every database file begins with, and where in it SQLite keeps the application id, which
// holds the mark of a fresh file (`markOf`).
constexpr std::string_view kDatabaseMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kApplicationIdOffset = 68;
// Added to the name a companion that is no regular file keeps beside the copy: SQLite never opens it.
constexpr const char* kNotAFile = ".not-a-file";

enum class Replacement {
    replaced,     // a fresh file stands in place
    leftInPlace,  // the file could not be moved aside and is where it was
    putBack,      // the fresh file could not be put in its place: the file is in place again as it was
    unfinished,   // the file is aside, and neither a fresh one nor the file itself could take its place
};

struct StepObserver {
    std::function<void(std::string_view)> observe;
};

void stepDone(std::string_view step) {
    const auto& observer = instanceForEnvironment<StepObserver>().observe;
    if (observer) {
        observer(step);
    }
}

std::string freshFileOf(const std::string& path) {
    return path + ".replacement";
}

bool isThere(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// What the damage note says of a replacement.
struct NotedCopy {
    bool unread = false;              // a failure of the moment kept the note from being read
    std::optional<std::string> copy;  // the copy a begun replacement set aside; none when none was begun
};

// A folder that is missing, or anything but a folder, cannot hold the file: the run has no database.
FileCheck folderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? FileCheck::Finding::cannotServe : FileCheck::Finding::unread,
                "its folder cannot be looked at: " + std::string(std::strerror(errno))};
    }
    if (!S_ISDIR(info.st_mode)) {
        return {FileCheck::Finding::cannotServe, "its folder is no folder"};
    }
    return {};
}

NotedCopy copyNamedByNote(const std::string& path) {
    const FileReading note =
        FileManager::defaultManager().readStoredFile(damageNoteOf(path), kLongestDamageNote);
    if (!note.problem.empty()) {
        logLine(note.problem);
    }
    if (note.outcome == FileReading::Outcome::Failed) {
        return {true, std::nullopt};
    }
    if (note.outcome != FileReading::Outcome::Read || !startsWith(note.bytes, kCopyRecord)) {
        return {};
    }
    const std::size_t end = note.bytes.find('\n');
    const std::string name =
        note.bytes.substr(kCopyRecord.size(), end == std::string::npos ? end : end - kCopyRecord.size());
    // Only a copy of this very file, beside it: the note is not trusted to name anything else.
    const fs::path file(path);
    if (!startsWith(name, file.filename().string() + ".damaged-") || name.find('/') != std::string::npos) {
        return {};
    }
    return {false, (file.parent_path() / name).string()};
}

// The mark of the fresh file made from the copy: a digest of the copy's name, never 0 (the application
// id of a file nothing marked). It tells the finished replacement from anything else that stands in
// place while the note names the copy (an earlier version's fresh file, which carries none, or a file
// copied from the application bundle while the replacement was unfinished).
std::uint32_t markOf(const std::string& copy) {
    std::uint32_t digest = 2166136261U;  // FNV-1a
    for (const char byte : fs::path(copy).filename().string()) {
        digest = (digest ^ static_cast<unsigned char>(byte)) * 16777619U;
    }
    return digest == 0 ? 1 : digest;
}

// What stands in place of the file while a note names the copy a replacement set aside.
enum class InPlace {
    nothing,
    finished,  // the fresh file made from that copy: a run may have written to it
    other,     // anything else, which no run of this version wrote to
    unread,    // a failure of the moment kept its header from being read
};

// One reading of the header of the file in place; never waits on a pipe nor follows a link.
InPlace readInPlace(const std::string& path, std::uint32_t mark) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? InPlace::nothing : InPlace::unread;
    }
    if (!S_ISREG(info.st_mode)) {
        return InPlace::other;
    }
    const OpenFile file(openFile(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.descriptor < 0) {
        return errno == EACCES || errno == EPERM ? InPlace::other : InPlace::unread;
    }
    std::array<char, kHeaderSize> header{};
    std::size_t filled = 0;
    while (filled < header.size()) {
        const ssize_t count = readSome(file.descriptor, path, header.data() + filled, header.size() - filled);
        if (count < 0 && errno != EINTR) {
            return InPlace::unread;
        }
        if (count == 0) {
            return InPlace::other;  // shorter than any database's header
        }
        filled += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    const auto byte = [&header](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(header[at]));
    };
    const std::uint32_t applicationId = byte(kApplicationIdOffset) << 24 |
                                        byte(kApplicationIdOffset + 1) << 16 |
                                        byte(kApplicationIdOffset + 2) << 8 | byte(kApplicationIdOffset + 3);
    const bool isDatabase = std::string_view(header.data(), kDatabaseMagic.size()) == kDatabaseMagic;
    return isDatabase && applicationId == mark ? InPlace::finished : InPlace::other;
}

// The file in place is taken for another than the copy's fresh file only as a second reading finds it:
// a read that handed back wrong bytes once would have the run's file set aside.
InPlace fileInPlace(const std::string& path, const std::string& copy) {
    const std::uint32_t mark = markOf(copy);
    const InPlace first = readInPlace(path, mark);
    return first == InPlace::other ? readInPlace(path, mark) : first;
}

bool isLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Moves `from` to `target`, or beside it when something stands there: never over what an earlier step
// moved there.
bool moveAside(const std::string& from, const std::string& target) {
    const std::string free = isThere(target) ? FileManager::defaultManager().damagedNameFor(from) : target;
    std::error_code error;
    fs::rename(from, free, error);
    if (error) {
        logFormat("%@ could not be moved aside: %@", from, error.message());
        return false;
    }
    return true;
}

// Moves what SQLite keeps beside the file to beside the copy: a journal left beside the fresh file would
// be played into it, a pipe would hold its every open.
bool moveCompanions(const std::string& path, const std::string& copy) {
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        if (isThere(companion) &&
            !moveAside(companion, copy + suffix + (isRegularFile(companion) ? "" : kNotAFile))) {
            return false;
        }
    }
    return true;
}

// The copy is read with what SQLite finds at its companions' names, which are not the application's
// own until its companions are moved there: a link standing at one is removed itself (what it leads to
// is never read, nor played into the copy), and anything else that is no regular file goes under a name
// SQLite never opens.
bool clearCompanionsOfCopy(const std::string& copy) {
    const FileManager& files = FileManager::defaultManager();
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = copy + suffix;
        if (!isThere(companion) || isRegularFile(companion)) {
            continue;
        }
        const bool cleared =
            isLink(companion) ? files.removeLinkAt(companion) : moveAside(companion, companion + kNotAFile);
        if (!cleared) {
            return false;
        }
    }
    return true;
}

// Whether the copy can be read at all: a pipe would hold the start, a link leads out of the data folder,
// and a file this process may not read never will be.
bool isReadableFile(const std::string& path) {
    if (!isRegularFile(path)) {
        return false;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return errno != EACCES && errno != EPERM;  // anything else is of the moment: the read will say
    }
    ::close(descriptor);
    return true;
}

// A kill while the copy was read can leave beside it the empty log and the shared-memory file that the
// reading made. Once a replacement is done they go, as long as the log holds no frame (one is at least a
// frame header and the smallest page long past the log's own header): a log with frames is the copy's.
void removeEmptyLogOfCopy(const std::string& copy) {
    constexpr off_t kShortestLogWithAFrame = 32 + 24 + 512;
    const std::string log = copy + "-wal";
    struct stat info {};
    const bool hasLog = ::lstat(log.c_str(), &info) == 0;
    if (hasLog && (!S_ISREG(info.st_mode) || info.st_size >= kShortestLogWithAFrame)) {
        return;
    }
    for (const std::string& companion : {log, copy + "-shm"}) {
        if (isRegularFile(companion) && ::unlink(companion.c_str()) != 0) {
            logFormat("%@ could not be removed: %@", companion, std::strerror(errno));
        }
    }
}

// Removes what a stopped build of the fresh file left.
bool clearFreshFile(const std::string& fresh) {
    std::vector<std::string> leftovers{fresh};
    for (const char* suffix : kCompanionSuffixes) {
        leftovers.push_back(fresh + suffix);
    }
    for (const std::string& leftover : leftovers) {
        if (::unlink(leftover.c_str()) != 0 && errno != ENOENT) {
            logFormat("%@ is in the way of a fresh database: %@", leftover, std::strerror(errno));
            return false;
        }
    }
    return true;
}

// Marks the fresh file, once every table is in it, as the replacement made from the copy: the mark is
// committed (and synced) in the file itself before it goes into place.
bool markWhole(sqlite3* fresh, const std::string& path, const std::string& copy) {
    const std::string mark =
        "PRAGMA application_id = " + std::to_string(static_cast<std::int32_t>(markOf(copy)));
    if (sqlite3_exec(fresh, mark.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        logFormat("the fresh database for %@ could not be marked whole: %@", path, sqlite3_errmsg(fresh));
        return false;
    }
    return true;
}

// Builds the fresh file under its temporary name, with every table of the copy that still reads whole;
// false (logged) when it could not be built whole.
bool buildFreshFile(const std::string& path, const std::string& copy, const std::string& fresh) {
    if (!clearFreshFile(fresh)) {
        return false;
    }
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(fresh.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const SqliteHandle handle(raw);
    if (opened != SQLITE_OK) {
        logFormat("no fresh database can be made for %@: %@", path,
                  handle ? sqlite3_errmsg(handle.get()) : sqlite3_errstr(opened));
        return false;
    }
    ::chmod(fresh.c_str(), 0600);
    // Each table is committed (and synced) as it is copied: once all are, nothing is pending.
    if (isReadableFile(copy) &&
        !keepReadableTables(copy, handle.get(), path, [] { stepDone("table copied"); })) {
        return false;
    }
    return markWhole(handle.get(), path, copy);
}

// A replacement counts as finished only once its note is gone; a note that stays (its removal failed, and
// is tried again) names a copy whose mark the file in place carries, so that no start makes it again.
void finishReplacement(const std::string& path, const std::string& copy) {
    removeEmptyLogOfCopy(copy);
    if (!removeDamageNote(path)) {
        logFormat(
            "database %@: its replacement is done but its damage note stays for now; the file in "
            "place carries the mark of %@, and a start keeps it",
            path, copy);
    }
}

void logUnfinished(const std::string& path, const std::string& copy) {
    logFormat("database %@: its replacement is left unfinished, and the next start makes it again from %@",
              path, copy);
}

// A replacement that stopped (an I/O error or a full disk while the fresh file was built or put in place,
// readings of the copy that disagree) puts the file back in place with its companions, as it was: the
// run goes on with it (its tables that read serve, damaged or not), and its note goes back to a plain
// note of damage, so that the next start repairs it; no run makes it again meanwhile. A kill on the way
// leaves the note naming the copy, which a start finishes as any unfinished replacement.
bool putBack(const std::string& path, const std::string& copy, const std::string& reason) {
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = copy + suffix;
        if (isRegularFile(companion) && !renameFile(companion, path + suffix)) {
            logFormat("%@ could not be put back: %@", companion, std::strerror(errno));
            return false;
        }
    }
    if (!renameFile(copy, path)) {
        logFormat("%@ could not be put back: %@", copy, std::strerror(errno));
        return false;
    }
    writeDamageNote(path, reason);  // a note that stays naming the gone copy is a note of damage too
    putOffRepairForTheRun(path);
    logFormat(
        "database %@: its replacement stopped: it is in place again as it was, serves this run as it "
        "stands, and is repaired at the next start",
        path);
    return true;
}

// Until the fresh file is whole it never goes into place; false (logged) when it could not be built
// whole or moved into place, the copy and the note naming it still there.
bool completeReplacement(const std::string& path, const std::string& copy) {
    if (!clearCompanionsOfCopy(copy) || !moveCompanions(path, copy)) {
        return false;
    }
    stepDone("companions set aside");
    const std::string fresh = freshFileOf(path);
    if (!buildFreshFile(path, copy, fresh)) {
        clearFreshFile(fresh);  // room on a full disk for the next start
        return false;
    }
    stepDone("fresh file built");
    if (!renameFile(fresh, path)) {
        logFormat("the fresh database %@ could not be moved into place: %@", fresh, std::strerror(errno));
        clearFreshFile(fresh);
        return false;
    }
    stepDone("fresh file in place");
    finishReplacement(path, copy);
    return true;
}

// Puts the file back in place once its replacement stopped; false, leaving the replacement unfinished
// for the next start (logged), when it cannot be put back either.
bool putBackOrLeaveUnfinished(const std::string& path, const std::string& copy, const std::string& reason) {
    if (putBack(path, copy, reason)) {
        return true;
    }
    logUnfinished(path, copy);
    return false;
}

// A file that stands in place of a replacement left unfinished is never lost, though no run of this
// version wrote to it: it goes aside. The companions beside it are taken for the copy's, as a run stopped
// before it moved them left them (the file itself may be one the database's opener copied from the
// application bundle since, which no connection used).
bool setAsideFileInPlace(const std::string& path, const std::string& copy) {
    if (!isThere(path)) {
        return true;
    }
    const std::string aside = FileManager::defaultManager().damagedNameFor(path);
    if (!moveAside(path, aside)) {
        return false;
    }
    logFormat("database %@ was not the replacement made from %@: it is kept as %@", path, copy, aside);
    return true;
}

// Makes a replacement a stopped run left unfinished again from its copy; when it stops again, the copy
// goes back in place as the file the stopped run found.
FileCheck makeAgain(const std::string& path, const std::string& copy) {
    logFormat("database %@: a stopped run left its replacement unfinished; it is made again from %@", path,
              copy);
    const FileCheck unfinished{FileCheck::Finding::cannotServe, "its replacement is left unfinished"};
    if (!setAsideFileInPlace(path, copy)) {
        return unfinished;
    }
    if (completeReplacement(path, copy) ||
        putBackOrLeaveUnfinished(path, copy, "its replacement was left unfinished by a stopped run")) {
        return {};
    }
    return unfinished;
}

Replacement replace(const std::string& path, const std::string& reason) {
    const FileManager& files = FileManager::defaultManager();
    const std::string copy = files.damagedNameFor(path);
    const std::string record = std::string(kCopyRecord) + fs::path(copy).filename().string() + "\n" + reason;
    if (!writeDamageNote(path, record)) {
        logFormat("database %@ cannot be used (%@) and stays in place: its replacement cannot be noted", path,
                  reason);
        return Replacement::leftInPlace;
    }
    stepDone("replacement noted");
    if (isThere(path)) {
        std::error_code error;
        fs::rename(path, copy, error);
        if (error) {
            logFormat("database %@ cannot be used (%@) and could not be moved aside: %@", path, reason,
                      error.message());
            return Replacement::leftInPlace;
        }
        logFormat("database %@ cannot be used (%@): kept as %@, a fresh one is created", path, reason, copy);
    } else {
        // Companions alone, of a file that is missing, go aside all the same.
        logFormat("database %@ cannot be created (%@): what is in the way goes beside %@", path, reason,
                  copy);
    }
    stepDone("file set aside");
    if (completeReplacement(path, copy)) {
        return Replacement::replaced;
    }
    return putBackOrLeaveUnfinished(path, copy, reason) ? Replacement::putBack : Replacement::unfinished;
}

// Whether a file that can serve stands at the path once the replacement of one that cannot went as it
// did: a damaged file left or put back in place still serves what reads in it, a file of the wrong kind
// never does (a companion of the wrong kind stays aside when the file is put back).
FileCheck afterReplacement(const std::string& path, const FileCheck& problem, bool servesInPlace) {
    switch (replace(path, problem.what)) {
        case Replacement::replaced:
            return {};
        case Replacement::leftInPlace:
            return servesInPlace ? FileCheck{} : problem;
        case Replacement::putBack:
            return servesInPlace ? FileCheck{} : unusableFile(path, true);
        case Replacement::unfinished:
            break;
    }
    return problem;
}

}  // namespace

FileCheck readyForFirstOpen(const std::string& path) {
    if (FileCheck folder = folderOf(path); !folder.serves()) {
        return folder;
    }
    const NotedCopy noted = copyNamedByNote(path);
    if (noted.unread) {
        return {FileCheck::Finding::unread, "its damage note could not be read"};
    }
    bool finished = false;
    if (noted.copy && isThere(*noted.copy)) {
        switch (fileInPlace(path, *noted.copy)) {
            case InPlace::finished:
                logFormat("database %@ is the finished replacement made from %@: it is kept", path,
                          *noted.copy);
                finishReplacement(path, *noted.copy);
                finished = true;
                break;
            case InPlace::unread:
                return {FileCheck::Finding::unread, "the file in place could not be read"};
            case InPlace::other:
            case InPlace::nothing:
                return makeAgain(path, *noted.copy);
        }
    }
    const FileCheck file = unusableFile(path, true);
    if (file.finding == FileCheck::Finding::cannotServe) {
        return afterReplacement(path, file, false);
    }
    // The note of a finished replacement that stays notes no damage of the file in place.
    if (!file.serves() || finished || !isDamageNoted(path)) {
        return file;
    }
    return replaceIfDamaged(path);
}

FileCheck replaceIfDamaged(const std::string& path) {
    if (isRepairPutOffForTheRun(path)) {
        return {};  // the file put back serves as it stands until the next start
    }
    const FileCheck damage = confirmedDamage(path);
    return damage.finding == FileCheck::Finding::cannotServe ? afterReplacement(path, damage, true) : damage;
}

void observeReplacementSteps(std::function<void(std::string_view step)> observer) {
    instanceForEnvironment<StepObserver>().observe = std::move(observer);
}

}  // namespace vorn::platform
