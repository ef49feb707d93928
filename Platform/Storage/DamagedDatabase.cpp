#include "Platform/Storage/DamagedDatabase.h"

#include <sqlite3.h>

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

// The files of the current data folder opened so far, and those whose damage is noted.
class SeenFiles {
  public:
    // True the first time a path is asked about.
    bool isFirst(const std::string& path) {
        const std::lock_guard lock(mutex_);
        return paths_.insert(path).second;
    }

  private:
    std::mutex mutex_;
    std::set<std::string> paths_;
};
struct OpenedFiles : SeenFiles {};
struct NotedFiles : SeenFiles {};

std::string damageNoteOf(const std::string& path) {
    return path + "-damage-noted";
}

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

}  // namespace

bool isDamageCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool isFirstOpenOfRun(const std::string& path) {
    return instanceForEnvironment<OpenedFiles>().isFirst(path);
}

bool mayBeDamaged(const std::string& path) {
    const FileManager& files = FileManager::defaultManager();
    return files.fileExists(damageNoteOf(path)) || files.isDirectory(path);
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

std::optional<std::string> setAsideIfDamaged(const std::string& path) {
    const FileManager& files = FileManager::defaultManager();
    if (!files.fileExists(path)) {
        return std::nullopt;
    }
    // A folder where the file should be holds no database, and no database could be made there.
    const auto damage = files.isDirectory(path) ? std::optional<std::string>("a folder, not a database file")
                                                : damageOf(path);
    files.removeItem(damageNoteOf(path));
    if (!damage) {
        return std::nullopt;
    }
    auto aside = files.moveAsideDamaged(path);
    if (!aside) {
        logFormat("database %@ is damaged (%@) and could not be moved aside", path, *damage);
        return std::nullopt;
    }
    // A journal left beside a fresh file would be replayed into it: it goes with the damaged one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (files.fileExists(path + suffix)) {
            files.moveItem(path + suffix, *aside + suffix);
        }
    }
    logFormat("database %@ is damaged (%@): kept as %@, a fresh one is created", path, *damage, *aside);
    return aside;
}

}  // namespace vorn::platform
