#include "Platform/Storage/DamagedDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Storage/DamageNote.h"
#include "Platform/Storage/DatabaseReading.h"
#include "Platform/Storage/SqliteHandles.h"

namespace vorn::platform {
namespace {

// The files of the current data folder whose first open is done, those whose damage is noted, those
// that cannot serve for the rest of the run, and those put back in place after their replacement stopped.
class SeenFiles {
  public:
    // True the first time a path is asked about.
    bool isFirst(const std::string& path) {
        const std::lock_guard lock(mutex_);
        return paths_.insert(path).second;
    }
    bool contains(const std::string& path) {
        const std::lock_guard lock(mutex_);
        return paths_.count(path) > 0;
    }

  private:
    std::mutex mutex_;
    std::set<std::string> paths_;
};
struct OpenedFiles : SeenFiles {};
struct NotedFiles : SeenFiles {};
struct UnusableFiles : SeenFiles {};
struct PutBackFiles : SeenFiles {};

using Finding = FileCheck::Finding;

// What a failure SQLite reported on a reading of the file means for it.
FileCheck failureOf(sqlite3* handle, int code, std::string what) {
    return {reportsDamage(handle, code) ? Finding::cannotServe : Finding::unread, std::move(what)};
}

// quick_check lists a page whose read failed as "unable to get the page. error code=N": a failure of the
// moment unless N is itself damage.
bool listsAnUnreadPage(const std::string& verdict) {
    constexpr std::string_view kUnreadPage = "unable to get the page. error code=";
    for (std::size_t at = verdict.find(kUnreadPage); at != std::string::npos;
         at = verdict.find(kUnreadPage, at + 1)) {
        if (!isDamageCode(std::atoi(verdict.c_str() + at + kUnreadPage.size()))) {
            return true;
        }
    }
    return false;
}

int lastSystemErrorOf(sqlite3_file* file) {
    int error = 0;
    if (file == nullptr || file->pMethods == nullptr ||
        file->pMethods->xFileControl(file, SQLITE_FCNTL_LAST_ERRNO, &error) != SQLITE_OK) {
        return 0;
    }
    return error;
}

// One reading of the whole file by a connection of its own.
FileCheck quickCheck(const std::string& path) {
    const DatabaseReading reading(path);
    if (reading.openCode() != SQLITE_OK) {
        return failureOf(reading.handle(), reading.openCode(), sqlite3_errstr(reading.openCode()));
    }
    sqlite3_stmt* rawStatement = nullptr;
    const int prepared =
        sqlite3_prepare_v2(reading.handle(), "PRAGMA quick_check", -1, &rawStatement, nullptr);
    const SqliteStatement statement(rawStatement);
    if (prepared != SQLITE_OK) {
        return failureOf(reading.handle(), sqlite3_extended_errcode(reading.handle()),
                         sqlite3_errmsg(reading.handle()));
    }
    const int stepped = sqlite3_step(statement.get());
    if (stepped != SQLITE_ROW) {
        return failureOf(reading.handle(), sqlite3_extended_errcode(reading.handle()),
                         sqlite3_errmsg(reading.handle()));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    const std::string verdict = text ? text : "";
    if (verdict == "ok") {
        return {};
    }
    const bool unread = listsAnUnreadPage(verdict) || metSystemError(reading.handle());
    return {unread ? Finding::unread : Finding::cannotServe, replaceAll(verdict, "\n", "; ")};
}

// What keeps a file from serving SQLite, or none; nothing for a file that is not there.
FileCheck unusableKind(const std::string& path, bool probing) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return {};
    }
    if (S_ISDIR(info.st_mode)) {
        return {Finding::cannotServe, "a folder"};
    }
    if (S_ISLNK(info.st_mode)) {
        // never followed: it may lead to a device, a pipe or someone else's file
        return {Finding::cannotServe, "a link"};
    }
    if (S_ISFIFO(info.st_mode)) {
        return {Finding::cannotServe, "a pipe"};  // opening it waits for a writer for good
    }
    if (!S_ISREG(info.st_mode)) {
        return {Finding::cannotServe, "a device or socket"};
    }
    if (probing) {
        const int descriptor = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) {
            const bool refused = errno == EACCES || errno == EPERM || errno == EROFS;
            return {refused ? Finding::cannotServe : Finding::unread,
                    "a file this process cannot read and write: " + std::string(std::strerror(errno))};
        }
        ::close(descriptor);
    }
    return {};
}

}  // namespace

bool isDamageCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int systemErrorOf(sqlite3* handle) {
    if (handle == nullptr) {
        return 0;
    }
    sqlite3_file* file = nullptr;
    sqlite3_file* log = nullptr;
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    const int ofFile = lastSystemErrorOf(file);
    return ofFile != 0 ? ofFile : lastSystemErrorOf(log);
}

bool metSystemError(sqlite3* handle) {
    return systemErrorOf(handle) != 0;
}

bool reportsDamage(sqlite3* handle, int code) {
    return isDamageCode(code) && !metSystemError(handle);
}

bool isFirstOpenOfRun(const std::string& path) {
    return !instanceForEnvironment<OpenedFiles>().contains(path);
}

void noteFirstOpenDone(const std::string& path) {
    instanceForEnvironment<OpenedFiles>().isFirst(path);
}

void markUnusableForTheRun(const std::string& path) {
    instanceForEnvironment<UnusableFiles>().isFirst(path);
}

bool isUnusableForTheRun(const std::string& path) {
    return instanceForEnvironment<UnusableFiles>().contains(path);
}

void putOffRepairForTheRun(const std::string& path) {
    instanceForEnvironment<PutBackFiles>().isFirst(path);
}

bool isRepairPutOffForTheRun(const std::string& path) {
    return instanceForEnvironment<PutBackFiles>().contains(path);
}

FileCheck unusableFile(const std::string& path, bool probing) {
    if (FileCheck file = unusableKind(path, probing); !file.serves()) {
        file.what = "it is " + file.what;
        return file;
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (FileCheck companion = unusableKind(path + suffix, probing); !companion.serves()) {
            companion.what = "its " + std::string(suffix) + " file is " + companion.what;
            return companion;
        }
    }
    return {};
}

std::string damageNoteOf(const std::string& path) {
    return path + "-damage-noted";
}

bool isDamageNoted(const std::string& path) {
    return FileManager::defaultManager().fileExists(damageNoteOf(path));
}

FileCheck confirmedDamage(const std::string& path) {
    FileCheck check = quickCheck(path);
    if (check.finding == Finding::cannotServe) {
        const FileCheck again = quickCheck(path);
        if (again.finding == Finding::serves) {
            logFormat(
                "database %@: damage found at one reading (%@) and none at a second: it serves as it is",
                path, check.what);
        }
        if (again.finding != Finding::cannotServe) {
            check = again;
        } else if (again.what != check.what) {
            // Damage in the bytes reads alike every time: findings that differ are reads that failed.
            logFormat("database %@: damage reads differently at a second reading (%@; then %@)", path,
                      check.what, again.what);
            check = {Finding::unread, "its damage read differently at two readings"};
        }
    }
    if (check.serves()) {
        removeDamageNote(path);
    }
    return check;
}

void noteDamage(const std::string& path, std::string_view message) {
    if (!instanceForEnvironment<NotedFiles>().isFirst(path)) {
        return;
    }
    logFormat("database %@ reports damage (%@)", path, message);
    if (!writeDamageNote(path, message)) {
        logFormat("the damage of database %@ could not be noted", path);
    }
}

}  // namespace vorn::platform
