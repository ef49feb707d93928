#include "Platform/Storage/SalvagedTables.h"

#include <algorithm>
#include <cstdint>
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

// How an attempt to copy a table or an index, or to run one statement of it, came out.
enum class Step {
    done,
    leftOut,  // a failure that would come again at every try: only what it met is left out
    stopped,  // a failure of the moment: the whole copy stops, for a later start to make again
};

// Failures that the damaged file's own bytes cause, and so come again at every try: its damage, a
// journal beside it that a read may not play into it, what its schema or rows hold that the fresh file
// refuses, or a statement refused here before SQLite ran it. Every other failure (a full disk, an I/O
// error, memory, a lock, a file that cannot be opened now) is of the moment.
bool isLasting(int extendedCode) {
    if (extendedCode == SQLITE_READONLY_ROLLBACK) {
        return true;
    }
    switch (extendedCode & 0xFF) {
        case SQLITE_OK:
        case SQLITE_ERROR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_TOOBIG:
        case SQLITE_RANGE:
            return true;
        default:
            return false;
    }
}

// What the failure just reported on `handle` means; one of the moment is logged with the file it met.
Step failureOn(sqlite3* handle) {
    if (isLasting(sqlite3_extended_errcode(handle))) {
        return Step::leftOut;
    }
    logFormat("database %@: %@", sqlite3_db_filename(handle, "main"), sqlite3_errmsg(handle));
    return Step::stopped;
}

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

Step run(sqlite3* handle, std::string_view sql) {
    const SqliteStatement statement = prepareOne(handle, sql);
    if (!statement) {
        return failureOn(handle);
    }
    int stepped = SQLITE_ROW;
    while (stepped == SQLITE_ROW) {
        stepped = sqlite3_step(statement.get());
    }
    return stepped == SQLITE_DONE ? Step::done : failureOn(handle);
}

std::string quotedName(std::string_view name) {
    return "\"" + replaceAll(name, "\"", "\"\"") + "\"";
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

// The tables and indexes the damaged file describes, or why its schema does not read.
Step readSchema(sqlite3* damaged, std::vector<SchemaEntry>& entries) {
    const SqliteStatement statement =
        prepareOne(damaged,
                   "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN ('table', 'index') "
                   "AND sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type = 'index'");
    if (!statement) {
        return failureOn(damaged);
    }
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
        entries.push_back({columnText(statement.get(), 0), columnText(statement.get(), 1),
                           columnText(statement.get(), 2), columnText(statement.get(), 3)});
    }
    return stepped == SQLITE_DONE ? Step::done : failureOn(damaged);
}

// Only what makes a table or an index is run again from the damaged file's schema.
bool isDefinition(const SchemaEntry& entry) {
    const std::string text = toUpper(trim(entry.sql));
    if (entry.type == "table") {
        return startsWith(text, "CREATE TABLE");
    }
    return startsWith(text, "CREATE INDEX") || startsWith(text, "CREATE UNIQUE INDEX");
}

// Every row of the table, column values as they are stored.
Step copyRows(sqlite3* damaged, sqlite3* fresh, const std::string& table) {
    const SqliteStatement select = prepareOne(damaged, "SELECT * FROM " + quotedName(table));
    if (!select) {
        return failureOn(damaged);
    }
    const int columns = sqlite3_column_count(select.get());
    std::string placeholders = "?";
    for (int column = 1; column < columns; ++column) {
        placeholders += ",?";
    }
    const SqliteStatement insert =
        prepareOne(fresh, "INSERT INTO " + quotedName(table) + " VALUES (" + placeholders + ")");
    if (!insert) {
        return failureOn(fresh);
    }
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            sqlite3_bind_value(insert.get(), column + 1, sqlite3_column_value(select.get(), column));
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            return failureOn(fresh);
        }
        sqlite3_reset(insert.get());
    }
    return stepped == SQLITE_DONE ? Step::done : failureOn(damaged);
}

// Takes back what the savepoint holds and ends its transaction, whatever a failed commit left open, so
// that no later savepoint nests in it and is dropped with it.
void undoSavepoint(sqlite3* fresh) {
    sqlite3_exec(fresh, "ROLLBACK TO salvage", nullptr, nullptr, nullptr);
    sqlite3_exec(fresh, "RELEASE salvage", nullptr, nullptr, nullptr);
    if (sqlite3_get_autocommit(fresh) == 0) {
        sqlite3_exec(fresh, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

// Runs `work` inside a savepoint of the fresh file, committed whole or undone whole. A commit that fails
// is the disk's, never the damaged file's: it stops the copy.
Step allOrNothing(sqlite3* fresh, const std::function<Step()>& work) {
    if (run(fresh, "SAVEPOINT salvage") != Step::done) {
        return Step::stopped;
    }
    Step outcome = work();
    if (outcome == Step::done) {
        outcome = run(fresh, "RELEASE salvage") == Step::done ? Step::done : Step::stopped;
    }
    if (outcome != Step::done) {
        undoSavepoint(fresh);
    }
    return outcome;
}

// The rows of a table, counted over the table itself, never over an index of it that might disagree.
std::optional<std::int64_t> rowCount(sqlite3* handle, const std::string& table) {
    const SqliteStatement count =
        prepareOne(handle, "SELECT count(*) FROM " + quotedName(table) + " NOT INDEXED");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return sqlite3_column_int64(count.get(), 0);
}

// Whether every kept table holds in the fresh file as many rows as in the damaged one.
bool countsAgree(sqlite3* damaged, sqlite3* fresh, const std::vector<std::string>& kept) {
    for (const std::string& table : kept) {
        const auto inCopy = rowCount(damaged, table);
        const auto inFresh = rowCount(fresh, table);
        if (!inCopy || !inFresh || *inCopy != *inFresh) {
            logFormat("database %@: the rows of table %@ could not be counted alike in its fresh copy",
                      sqlite3_db_filename(damaged, "main"), table);
            return false;
        }
    }
    return true;
}

// Copies one entry of the schema, answering whether it came across whole.
Step copyEntry(sqlite3* damaged, sqlite3* fresh, const SchemaEntry& entry) {
    if (!isDefinition(entry)) {
        return Step::leftOut;
    }
    return allOrNothing(fresh, [&] {
        const Step made = run(fresh, entry.sql);
        return made == Step::done && entry.type == "table" ? copyRows(damaged, fresh, entry.name) : made;
    });
}

Step copyReadableTables(sqlite3* damaged, sqlite3* fresh, SalvageResult& result,
                        const std::function<void()>& afterEachTable) {
    std::vector<SchemaEntry> schema;
    if (const Step read = readSchema(damaged, schema); read != Step::done) {
        result.lost.push_back("*");
        return read;
    }
    for (const SchemaEntry& entry : schema) {
        const bool isTable = entry.type == "table";
        if (!isTable && std::find(result.kept.begin(), result.kept.end(), entry.table) == result.kept.end()) {
            continue;  // the index of a table left out
        }
        const Step copied = copyEntry(damaged, fresh, entry);
        if (copied == Step::stopped) {
            return Step::stopped;
        }
        if (isTable) {
            (copied == Step::done ? result.kept : result.lost).push_back(entry.name);
            if (copied == Step::done && afterEachTable) {
                afterEachTable();
            }
        } else if (copied != Step::done) {
            result.lost.push_back("index " + entry.name);
        }
    }
    return countsAgree(damaged, fresh, result.kept) ? Step::done : Step::stopped;
}

// Opens the damaged file for reading only, its name never followed as a link, and copies from it.
Step copyFrom(const std::string& damagedPath, sqlite3* fresh, SalvageResult& result,
              const std::function<void()>& afterEachTable) {
    sqlite3* raw = nullptr;
    // Read only: a journal beside it is never played into the copy kept for inspection.
    const int opened =
        sqlite3_open_v2(damagedPath.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    const SqliteHandle damaged(raw);
    if (opened != SQLITE_OK) {
        result.lost.push_back("*");
        return damaged ? failureOn(damaged.get()) : Step::stopped;
    }
    return copyReadableTables(damaged.get(), fresh, result, afterEachTable);
}

void logSalvage(const std::string& freshPath, const SalvageResult& result) {
    logFormat("database %@: kept from the damaged copy: %@; lost: %@", freshPath,
              result.kept.empty() ? std::string("nothing") : join(result.kept, ", "),
              result.lost.empty() ? std::string("nothing") : join(result.lost, ", "));
}

}  // namespace

std::optional<SalvageResult> keepReadableTables(const std::string& damagedPath, sqlite3* fresh,
                                                const std::string& freshPath,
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
    const Step copied = copyFrom(damagedPath, fresh, result, afterEachTable);
    for (const std::string& path : added) {
        files.removeItem(path);
    }
    if (copied == Step::stopped) {
        logFormat(
            "database %@: copying the tables of %@ stopped (copied before: %@): the copy is no replacement",
            freshPath, damagedPath, result.kept.empty() ? std::string("nothing") : join(result.kept, ", "));
        return std::nullopt;
    }
    logSalvage(freshPath, result);
    return result;
}

}  // namespace vorn::platform
