#include "Platform/Storage/DamagedDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Storage/SqliteHandles.h"

namespace vorn::platform {
namespace {

// The files of the current data folder opened so far, those whose damage is noted, and those that cannot
// serve for the rest of the run.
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

// What is wrong with the file, or nothing when it passes the quick check (or cannot be judged now).
std::optional<std::string> damageOf(const std::string& path) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const SqliteHandle handle(raw);
    if (opened != SQLITE_OK) {
        return isDamageCode(opened) ? std::optional<std::string>(sqlite3_errstr(opened)) : std::nullopt;
    }
    sqlite3_stmt* rawStatement = nullptr;
    const int prepared = sqlite3_prepare_v2(handle.get(), "PRAGMA quick_check", -1, &rawStatement, nullptr);
    const SqliteStatement statement(rawStatement);
    if (prepared != SQLITE_OK) {
        return isDamageCode(prepared) ? std::optional<std::string>(sqlite3_errmsg(handle.get()))
                                      : std::nullopt;
    }
    const int stepped = sqlite3_step(statement.get());
    if (stepped == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        const std::string verdict = text ? text : "";
        return verdict == "ok" ? std::nullopt : std::optional<std::string>(replaceAll(verdict, "\n", "; "));
    }
    return isDamageCode(stepped) ? std::optional<std::string>(sqlite3_errmsg(handle.get())) : std::nullopt;
}

// What keeps a file from serving SQLite, or none; nothing for a file that is not there.
std::optional<std::string> unusableKind(const std::string& path, bool probing) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        return "a folder";
    }
    if (S_ISLNK(info.st_mode)) {
        return "a link";  // never followed: it may lead to a device, a pipe or someone else's file
    }
    if (S_ISFIFO(info.st_mode)) {
        return "a pipe";  // opening it waits for a writer for good
    }
    if (!S_ISREG(info.st_mode)) {
        return "a device or socket";
    }
    if (probing) {
        const int descriptor = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) {
            return "a file this process cannot read and write: " + std::string(std::strerror(errno));
        }
        ::close(descriptor);
    }
    return std::nullopt;
}

}  // namespace

bool isDamageCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool isFirstOpenOfRun(const std::string& path) {
    return instanceForEnvironment<OpenedFiles>().isFirst(path);
}

void markUnusableForTheRun(const std::string& path) {
    instanceForEnvironment<UnusableFiles>().isFirst(path);
}

bool isUnusableForTheRun(const std::string& path) {
    return instanceForEnvironment<UnusableFiles>().contains(path);
}

std::optional<std::string> unusableFile(const std::string& path, bool probing) {
    if (const auto problem = unusableKind(path, probing)) {
        return "it is " + *problem;
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (const auto problem = unusableKind(path + suffix, probing)) {
            return "its " + std::string(suffix) + " file is " + *problem;
        }
    }
    return std::nullopt;
}

std::string damageNoteOf(const std::string& path) {
    return path + "-damage-noted";
}

bool isDamageNoted(const std::string& path) {
    return FileManager::defaultManager().fileExists(damageNoteOf(path));
}

std::optional<std::string> confirmedDamage(const std::string& path) {
    auto damage = damageOf(path);
    if (!damage) {
        FileManager::defaultManager().removeItem(damageNoteOf(path));
    }
    return damage;
}

void noteDamage(const std::string& path, std::string_view message) {
    if (!instanceForEnvironment<NotedFiles>().isFirst(path)) {
        return;
    }
    logFormat("database %@ reports damage (%@)", path, message);
    if (!FileManager::defaultManager().writeAtomically(damageNoteOf(path), message)) {
        logFormat("the damage of database %@ could not be noted", path);
    }
}

}  // namespace vorn::platform
