#include "Platform/Storage/SalvagedTables.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Storage/SqliteHandles.h"

namespace vorn::platform {
namespace {

struct SchemaEntry {
    std::string type;  // "table" or "index"
    std::string name;
    std::string table;
    std::string sql;
};

// One statement, never more: the text of a damaged file's schema is not trusted to hold only one.
SqliteStatement prepareOne(sqlite3* handle, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle, sql.data(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    SqliteStatement statement(raw);
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    return statement && isBlank(rest) ? std::move(statement) : nullptr;
}

bool run(sqlite3* handle, std::string_view sql) {
    const SqliteStatement statement = prepareOne(handle, sql);
    if (!statement) {
        return false;
    }
    int stepped = SQLITE_ROW;
    while (stepped == SQLITE_ROW) {
        stepped = sqlite3_step(statement.get());
    }
    return stepped == SQLITE_DONE;
}

std::string quotedName(std::string_view name) {
    return "\"" + replaceAll(name, "\"", "\"\"") + "\"";
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

// The tables and indexes the damaged file describes; none when its schema does not read.
std::optional<std::vector<SchemaEntry>> readSchema(sqlite3* damaged) {
    const SqliteStatement statement =
        prepareOne(damaged,
                   "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN ('table', 'index') "
                   "AND sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type = 'index'");
    if (!statement) {
        return std::nullopt;
    }
    std::vector<SchemaEntry> entries;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
        entries.push_back({columnText(statement.get(), 0), columnText(statement.get(), 1),
                           columnText(statement.get(), 2), columnText(statement.get(), 3)});
    }
    return stepped == SQLITE_DONE ? std::optional(std::move(entries)) : std::nullopt;
}

// Only what makes a table or an index is run again from the damaged file's schema.
bool isDefinition(const SchemaEntry& entry) {
    const std::string text = toUpper(trim(entry.sql));
    if (entry.type == "table") {
        return startsWith(text, "CREATE TABLE");
    }
    return startsWith(text, "CREATE INDEX") || startsWith(text, "CREATE UNIQUE INDEX");
}

// Every row of the table, column values as they are stored; false when any row fails to read.
bool copyRows(sqlite3* damaged, sqlite3* fresh, const std::string& table) {
    const SqliteStatement select = prepareOne(damaged, "SELECT * FROM " + quotedName(table));
    if (!select) {
        return false;
    }
    const int columns = sqlite3_column_count(select.get());
    std::string placeholders = "?";
    for (int column = 1; column < columns; ++column) {
        placeholders += ",?";
    }
    const SqliteStatement insert =
        prepareOne(fresh, "INSERT INTO " + quotedName(table) + " VALUES (" + placeholders + ")");
    if (!insert) {
        return false;
    }
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            sqlite3_bind_value(insert.get(), column + 1, sqlite3_column_value(select.get(), column));
        }
        const bool inserted = sqlite3_step(insert.get()) == SQLITE_DONE;
        sqlite3_reset(insert.get());
        if (!inserted) {
            return false;
        }
    }
    return stepped == SQLITE_DONE;
}

// Runs `work` inside a savepoint of the fresh file, undone whole when it fails.
bool allOrNothing(sqlite3* fresh, const std::function<bool()>& work) {
    if (!run(fresh, "SAVEPOINT salvage")) {
        return false;
    }
    if (work()) {
        return run(fresh, "RELEASE salvage");
    }
    run(fresh, "ROLLBACK TO salvage");
    run(fresh, "RELEASE salvage");
    return false;
}

void copyReadableTables(const std::string& damagedPath, sqlite3* fresh, SalvageResult& result,
                        const std::function<void()>& afterEachTable) {
    sqlite3* raw = nullptr;
    // Read only: a journal beside it is never played into the copy kept for inspection.
    const int opened = sqlite3_open_v2(damagedPath.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const SqliteHandle damaged(raw);
    const auto schema = opened == SQLITE_OK ? readSchema(damaged.get()) : std::nullopt;
    if (!schema) {
        result.lost.push_back("*");
        return;
    }
    for (const SchemaEntry& entry : *schema) {
        const bool isTable = entry.type == "table";
        if (!isTable && std::find(result.kept.begin(), result.kept.end(), entry.table) == result.kept.end()) {
            continue;  // the index of a table left out
        }
        const bool copied =
            isDefinition(entry) && allOrNothing(fresh, [&] {
                return run(fresh, entry.sql) && (!isTable || copyRows(damaged.get(), fresh, entry.name));
            });
        if (isTable) {
            (copied ? result.kept : result.lost).push_back(entry.name);
            if (copied && afterEachTable) {
                afterEachTable();
            }
        } else if (!copied) {
            result.lost.push_back("index " + entry.name);
        }
    }
}

void logSalvage(const std::string& freshPath, const SalvageResult& result) {
    logFormat("database %@: kept from the damaged copy: %@; lost: %@", freshPath,
              result.kept.empty() ? std::string("nothing") : join(result.kept, ", "),
              result.lost.empty() ? std::string("nothing") : join(result.lost, ", "));
}

}  // namespace

SalvageResult keepReadableTables(const std::string& damagedPath, sqlite3* fresh, const std::string& freshPath,
                                 const std::function<void()>& afterEachTable) {
    SalvageResult result;
    // Reading a file in WAL mode makes its shared-memory file: what the read adds beside the damaged
    // copy goes again, so the copy is left as it was set aside.
    const FileManager& files = FileManager::defaultManager();
    std::vector<std::string> added;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!files.fileExists(damagedPath + suffix)) {
            added.push_back(damagedPath + suffix);
        }
    }
    copyReadableTables(damagedPath, fresh, result, afterEachTable);
    for (const std::string& path : added) {
        files.removeItem(path);
    }
    logSalvage(freshPath, result);
    return result;
}

}  // namespace vorn::platform
