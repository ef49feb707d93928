#include "Platform/Storage/SalvagedTables.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/Storage/DatabaseReading.h"
#include "Platform/Storage/SqliteHandles.h"

namespace vorn::platform {
namespace {

struct SchemaEntry {
    std::string type;  // "table" or "index"
    std::string name;
    std::string table;
    std::string sql;

    bool operator==(const SchemaEntry&) const = default;
};

// How an attempt to copy a table or an index, or to run one statement of it, came out.
enum class Step {
    done,
    leftOut,  // a failure that would come again at every try: only what it met is left out
    stopped,  // a failure of the moment: the whole copy stops, for a later start to make again
};

// The step, with the failure that ended it.
struct Outcome {
    Step step = Step::done;
    int code = SQLITE_OK;
    std::string message;

    bool isDone() const { return step == Step::done; }
    bool sameFailureAs(const Outcome& other) const {
        return step == other.step && code == other.code && message == other.message;
    }
};

Outcome stopped(Outcome outcome) {
    outcome.step = Step::stopped;
    return outcome;
}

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

// What a failure met on the file means; one of the moment is logged with the file it met.
Outcome failure(int code, std::string message, const char* file) {
    if (isLasting(code)) {
        return {Step::leftOut, code, std::move(message)};
    }
    logFormat("database %@: %@", file ? file : "", message);
    return {Step::stopped, code, std::move(message)};
}

// A read the system failed shows as damage: it stops the copy, as every failure of the moment does.
Outcome failureOn(sqlite3* handle) {
    const int code = sqlite3_extended_errcode(handle);
    return failure(isDamageCode(code) && metSystemError(handle) ? SQLITE_IOERR : code, sqlite3_errmsg(handle),
                   sqlite3_db_filename(handle, "main"));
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

Outcome run(sqlite3* handle, std::string_view sql) {
    const SqliteStatement statement = prepareOne(handle, sql);
    if (!statement) {
        return failureOn(handle);
    }
    int stepped = SQLITE_ROW;
    while (stepped == SQLITE_ROW) {
        stepped = sqlite3_step(statement.get());
    }
    return stepped == SQLITE_DONE ? Outcome{} : failureOn(handle);
}

std::string quotedName(std::string_view name) {
    return "\"" + replaceAll(name, "\"", "\"\"") + "\"";
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

// The tables and indexes the damaged file describes, or why its schema does not read.
Outcome readSchema(sqlite3* damaged, std::vector<SchemaEntry>& entries) {
    entries.clear();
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
    return stepped == SQLITE_DONE ? Outcome{} : failureOn(damaged);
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
Outcome copyRows(sqlite3* damaged, sqlite3* fresh, const std::string& table) {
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
    return stepped == SQLITE_DONE ? Outcome{} : failureOn(damaged);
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
Outcome allOrNothing(sqlite3* fresh, const std::function<Outcome()>& work) {
    if (const Outcome begun = run(fresh, "SAVEPOINT salvage"); !begun.isDone()) {
        return stopped(begun);
    }
    Outcome outcome = work();
    if (outcome.isDone()) {
        if (const Outcome released = run(fresh, "RELEASE salvage"); !released.isDone()) {
            outcome = stopped(released);
        }
    }
    if (!outcome.isDone()) {
        undoSavepoint(fresh);
    }
    return outcome;
}

// A digest of every row of a table as stored, read over the table itself, never over an index of it
// that might disagree; none when the table does not read to its end.
std::optional<std::uint64_t> rowsDigest(sqlite3* handle, const std::string& table) {
    const SqliteStatement select = prepareOne(handle, "SELECT * FROM " + quotedName(table) + " NOT INDEXED");
    if (!select) {
        return std::nullopt;
    }
    std::uint64_t digest = 14695981039346656037ULL;  // FNV-1a
    const auto mix = [&digest](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            digest = (digest ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ULL;
        }
    };
    const int columns = sqlite3_column_count(select.get());
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            const int type = sqlite3_column_type(select.get(), column);
            mix(&type, sizeof type);
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 value = sqlite3_column_int64(select.get(), column);
                mix(&value, sizeof value);
            } else if (type == SQLITE_FLOAT) {
                const double value = sqlite3_column_double(select.get(), column);
                mix(&value, sizeof value);
            } else if (type != SQLITE_NULL) {
                const void* bytes = sqlite3_column_blob(select.get(), column);
                const int size = sqlite3_column_bytes(select.get(), column);
                mix(&size, sizeof size);
                mix(bytes, static_cast<std::size_t>(size));
            }
        }
    }
    return stepped == SQLITE_DONE ? std::optional(digest) : std::nullopt;
}

// Copies one entry of the schema, answering whether it came across whole.
Outcome copyEntry(sqlite3* damaged, sqlite3* fresh, const SchemaEntry& entry) {
    if (!isDefinition(entry)) {
        return {Step::leftOut, SQLITE_OK, "no definition of a table or an index"};
    }
    return allOrNothing(fresh, [&] {
        const Outcome made = run(fresh, entry.sql);
        return made.isDone() && entry.type == "table" ? copyRows(damaged, fresh, entry.name) : made;
    });
}

// The copy of the damaged file's tables. The damaged file is read by one connection at a time, and
// nothing is given up on one reading: a read that meets what looks like damage (a read that failed part
// way shows as damage too) is made again by a connection of its own, which reads the file and its log
// anew. Only what fails the same way twice is left out; a second reading that succeeds keeps it, and one
// that fails otherwise stops the copy. A last reading of the whole file by a connection of its own must
// find the same schema and, in each kept table, the same rows as the fresh file holds: a read that
// answered wrong bytes unnoticed (a log that seemed to end early, a row that read wrong) stops the copy
// rather than pass into the fresh file.
class TableCopy {
  public:
    TableCopy(std::string damagedPath, sqlite3* fresh, const std::function<void()>& afterEachTable)
        : damagedPath_(std::move(damagedPath)), fresh_(fresh), afterEachTable_(afterEachTable) {}

    Step copy(SalvageResult& result) {
        std::vector<SchemaEntry> schema;
        if (const Outcome read = twice("its schema", [&] { return readSchemaOfReading(schema); });
            !read.isDone()) {
            result.lost.push_back("*");
            return read.step;
        }
        for (const SchemaEntry& entry : schema) {
            if (const Step copied = copyEntryOf(entry, result); copied == Step::stopped) {
                return Step::stopped;
            }
        }
        return readsAlike(schema, result.kept) ? Step::done : Step::stopped;
    }

  private:
    // A new connection to the damaged file, the earlier one closed first.
    void readAgain() {
        reading_.reset();
        reading_.emplace(damagedPath_);
    }

    Outcome opened() const {
        if (reading_->openCode() == SQLITE_OK) {
            return {};
        }
        const int code = reading_->openCode();
        return failure(code, reading_->handle() ? sqlite3_errmsg(reading_->handle()) : sqlite3_errstr(code),
                       damagedPath_.c_str());
    }

    Outcome readSchemaOfReading(std::vector<SchemaEntry>& schema) {
        if (!reading_) {
            readAgain();
        }
        const Outcome open = opened();
        return open.isDone() ? readSchema(reading_->handle(), schema) : open;
    }

    // Makes `read` of the damaged file, and again by a new connection when it failed for good.
    Outcome twice(std::string_view what, const std::function<Outcome()>& read) {
        const Outcome first = read();
        if (first.step != Step::leftOut) {
            return first;
        }
        readAgain();
        const Outcome open = opened();
        const Outcome second = open.isDone() ? read() : open;
        if (second.step == Step::leftOut && !second.sameFailureAs(first)) {
            logFormat("database %@: %@ reads differently at a second reading (%@; then %@)", damagedPath_,
                      what, first.message, second.message);
            return stopped(second);
        }
        return second;
    }

    Step copyEntryOf(const SchemaEntry& entry, SalvageResult& result) {
        if (entry.type != "table") {
            if (std::find(result.kept.begin(), result.kept.end(), entry.table) == result.kept.end()) {
                return Step::done;  // the index of a table left out
            }
            const Step copied = copyEntry(reading_->handle(), fresh_, entry).step;
            if (copied == Step::leftOut) {
                result.lost.push_back("index " + entry.name);
            }
            return copied;
        }
        const Step copied =
            twice("table " + entry.name, [&] { return copyEntry(reading_->handle(), fresh_, entry); }).step;
        if (copied == Step::stopped) {
            return copied;
        }
        (copied == Step::done ? result.kept : result.lost).push_back(entry.name);
        if (copied == Step::done && afterEachTable_) {
            afterEachTable_();
        }
        return copied;
    }

    bool readsAlike(const std::vector<SchemaEntry>& schema, const std::vector<std::string>& kept) {
        readAgain();
        std::vector<SchemaEntry> again;
        if (!readSchemaOfReading(again).isDone() || again != schema) {
            logFormat("database %@: its schema does not read alike at a second reading", damagedPath_);
            return false;
        }
        for (const std::string& table : kept) {
            const auto inCopy = rowsDigest(reading_->handle(), table);
            const auto inFresh = rowsDigest(fresh_, table);
            if (!inCopy || !inFresh || *inCopy != *inFresh) {
                logFormat("database %@: the rows of table %@ do not read alike in it and in its fresh copy",
                          damagedPath_, table);
                return false;
            }
        }
        return true;
    }

    std::string damagedPath_;
    sqlite3* fresh_;
    std::function<void()> afterEachTable_;
    std::optional<DatabaseReading> reading_;
};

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
    TableCopy copy(damagedPath, fresh, afterEachTable);
    if (copy.copy(result) == Step::stopped) {
        logFormat(
            "database %@: copying the tables of %@ stopped (copied before: %@): the copy is no replacement",
            freshPath, damagedPath, result.kept.empty() ? std::string("nothing") : join(result.kept, ", "));
        return std::nullopt;
    }
    logSalvage(freshPath, result);
    return result;
}

}  // namespace vorn::platform
