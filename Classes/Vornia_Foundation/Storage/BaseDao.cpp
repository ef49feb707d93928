/*
 * Turns dictionaries and column lists into parameterised SQL and runs it on one connection per
 * accessor. A write builds its text and values, checks its names against the table's columns, then
 * goes through executeUpdate; reads go through queryByConfition, which answers no rows on failure,
 * or lookUp, which answers none. These paths all ask connection() first, which may reopen the
 * database or make missing tables. The column names read from a table are cached until the
 * connection is replaced.
 */
#include "Classes/Vornia_Foundation/Storage/BaseDao.h"

#include <cctype>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/StatementFailures.h"
#include "Classes/Vornia_Foundation/Storage/TableCreation.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Storage/DamagedDatabase.h"

namespace vorn {

using platform::logFormat;

namespace {

// Table names come from the accessors' own code; anything but a plain name is refused outright.
bool isPlainName(std::string_view name) {
    // The empty test comes first because front() needs a character. The casts to unsigned char
    // matter: the ctype functions are undefined for negative char values, which bytes of non-ASCII
    // text can be.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) {
        return false;
    }
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

std::vector<std::string> keysOf(const Dictionary& values) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Joins "<key><assignment>" for every key, with `separator` between them, and collects the values.
std::optional<StatementParts> partsFromDictionary(const Dictionary& values, std::string_view assignment,
                                                  std::string_view separator) {
    if (!values.is_object() || values.empty()) {
        return std::nullopt;
    }
    StatementParts parts;
    for (const auto& [key, value] : values.items()) {
        // The values collected so far tell whether this is the first key, which takes no
        // separator.
        if (!parts.values.empty()) {
            parts.text += separator;
        }
        parts.text += key;
        parts.text += assignment;
        parts.values.push_back(value);
    }
    return parts;
}

}  // namespace

// The DB object is a temporary; the shared pointer keeps the connection alive after it is gone.
BaseDao::BaseDao() : db_(DB().getDatabase()) {}

// The cached columns were read through the old connection, so they are dropped with it and read
// again on demand.
void BaseDao::setDb(std::shared_ptr<platform::Database> db) {
    db_ = std::move(db);
    columnsByTable_.clear();
}

// Called at every use rather than once, so an accessor whose first open failed recovers by itself.
// The pointer is borrowed from db_ and must not be kept past a setDb.
platform::Database* BaseDao::connection() {
    if (!db_ && !isWithoutDatabaseThisRun()) {
        setDb(DB().getDatabase());
    }
    // Tables a failure of the moment kept from being made are made first: until they are, the store
    // cannot be used, as when it cannot open.
    if (db_ && !makeMissingTables()) {
        return nullptr;
    }
    return db_.get();
}

bool BaseDao::isWithoutDatabaseThisRun() {
    return platform::isUnusableForTheRun(DB::databasePath());
}

// The first mark has no comma: 3 gives "?,?,?", and zero or less gives an empty text.
std::string BaseDao::filterParamsCount(std::int64_t count) {
    std::string marks;
    for (std::int64_t i = 0; i < count; ++i) {
        marks += i == 0 ? "?" : ",?";
    }
    return marks;
}

std::string BaseDao::filterColumns(const std::vector<std::string>& columns) {
    return platform::join(columns, ",");
}

// The join puts " = ?," only between names, so the last one gets its " = ?" added: a, b gives "a =
// ?,b = ?". Without the empty case, no columns would give a lone " = ?".
std::string BaseDao::filterUpdateColumns(const std::vector<std::string>& columns) {
    return columns.empty() ? std::string() : platform::join(columns, " = ?,") + " = ?";
}

std::optional<StatementParts> BaseDao::filterColumsFromDictionary(const Dictionary& values) {
    return partsFromDictionary(values, "", ",");
}

std::optional<StatementParts> BaseDao::filterUpdateColumsFromDictionary(const Dictionary& values) {
    return partsFromDictionary(values, " = ?", ",");
}

std::optional<StatementParts> BaseDao::filterUpdateWhereParmaFromDictionary(const Dictionary& conditions) {
    return partsFromDictionary(conditions, " = ?", " AND ");
}

std::string BaseDao::SQL(std::string_view statement, std::string_view table, std::string_view column) {
    return platform::format(statement, table, column);
}

std::string BaseDao::SQL(std::string_view statement, std::string_view table) {
    return platform::format(statement, table);
}

std::string BaseDao::SQL(std::string_view statement) {
    return std::string(statement);
}

// The empty dictionary is refused before the column check, which would accept an empty list.
bool BaseDao::insert(const Dictionary& values, std::string_view table) {
    const auto columns = filterColumsFromDictionary(values);
    if (!columns || !areKnownKeys(table, values)) {
        return false;
    }
    const std::string marks = filterParamsCount(static_cast<std::int64_t>(columns->values.size()));
    return executeUpdate(platform::format("INSERT INTO %@ (%@) VALUES (%@)", table, columns->text, marks),
                         columns->values);
}

// Values are matched to columns by position, and the marks are counted from the columns, so the
// caller must pass one value per column in the same order.
bool BaseDao::insert(const std::vector<std::string>& columns, const SqlArguments& values,
                     std::string_view table) {
    if (columns.empty() || !areKnownColumns(table, columns)) {
        return false;
    }
    const std::string marks = filterParamsCount(static_cast<std::int64_t>(columns.size()));
    return executeUpdate(
        platform::format("INSERT INTO %@ (%@) VALUES (%@)", table, filterColumns(columns), marks), values);
}

bool BaseDao::update(const Dictionary& values, std::string_view column, const Dictionary& value,
                     std::string_view table) {
    auto assignments = filterUpdateColumsFromDictionary(values);
    if (!assignments || !areKnownKeys(table, values) || !isKnownColumn(table, column)) {
        return false;
    }
    // The WHERE placeholder is the last in the text, so its value must be bound last. Setting
    // {"name":"x"} where id is 7 runs "SET name = ? WHERE id = ?" with "x", 7.
    assignments->values.push_back(value);
    return executeUpdate(platform::format("UPDATE %@ SET %@ WHERE %@ = ?", table, assignments->text, column),
                         assignments->values);
}

bool BaseDao::update(const Dictionary& values, std::string_view column, const Dictionary& value,
                     std::int64_t /*type*/, std::string_view table) {
    auto assignments = filterUpdateColumsFromDictionary(values);
    if (!assignments || !areKnownKeys(table, values) || !isKnownColumn(table, column)) {
        return false;
    }
    // The mtype test is a literal, adding no placeholder, so the value for the column still comes
    // last.
    assignments->values.push_back(value);
    return executeUpdate(
        platform::format("UPDATE %@ SET %@ WHERE %@ = ? and mtype = 0", table, assignments->text, column),
        assignments->values);
}

// Empty conditions are refused like empty values, so this overload cannot update a whole table by
// accident.
bool BaseDao::update(const Dictionary& values, const Dictionary& conditions, std::string_view table) {
    auto assignments = filterUpdateColumsFromDictionary(values);
    const auto where = filterUpdateWhereParmaFromDictionary(conditions);
    if (!assignments || !where || !areKnownKeys(table, values) || !areKnownKeys(table, conditions)) {
        return false;
    }
    // SET comes before WHERE in the text, so the condition values follow the assigned ones.
    assignments->values.insert(assignments->values.end(), where->values.begin(), where->values.end());
    return executeUpdate(platform::format("UPDATE %@ SET %@ WHERE %@", table, assignments->text, where->text),
                         assignments->values);
}

bool BaseDao::remove(std::string_view column, const Dictionary& value, std::string_view table) {
    if (!isKnownColumn(table, column)) {
        return false;
    }
    return executeUpdate(SQL("DELETE FROM %@ WHERE %@ = ?", table, column), {value});
}

// No column is named here, so the table name is checked directly instead of through
// areKnownColumns.
Rows BaseDao::queryAll(std::string_view table) {
    if (!isPlainName(table)) {
        logFormat("not a table name: %@", table);
        return {};
    }
    return queryByConfition(SQL("SELECT * FROM %@", table));
}

Rows BaseDao::query(std::string_view table, std::int64_t page, std::int64_t pageSize) {
    if (!isPlainName(table)) {
        logFormat("not a table name: %@", table);
        return {};
    }
    // Pages count from 0: page 2 of 20 binds 40, 20 and so skips the first 40 rows.
    return queryByConfition(SQL("SELECT * FROM %@ LIMIT ?,?", table), {page * pageSize, pageSize});
}

// An empty answer can mean no match, a failed statement or no connection. Callers that must tell
// these apart use lookUp.
Rows BaseDao::queryByConfition(std::string_view sql, const SqlArguments& arguments) {
    platform::Database* const database = connection();
    if (database == nullptr) {
        return {};
    }
    Rows rows = database->executeQueryRows(sql, arguments);
    if (database->hadError()) {
        logLastError(*database);
    }
    return rows;
}

Rows BaseDao::queryByConfition(std::string_view sql, std::int64_t offset, std::int64_t count) {
    return queryByConfition(std::string(sql) + " limit ?,?", {offset, count});
}

bool BaseDao::executeUpdate(std::string_view sql, const SqlArguments& arguments) {
    platform::Database* const database = connection();
    if (database == nullptr) {
        return false;
    }
    if (!database->executeUpdate(sql, arguments)) {
        logLastError(*database);
        return false;
    }
    return true;
}

// BEGIN IMMEDIATE takes the write lock at once, so a busy database fails here, before any of the
// statements has run. SQLite refuses a BEGIN inside an open transaction, so calls cannot be nested
// on one connection.
bool BaseDao::inTransaction(const std::function<bool()>& statements) {
    if (!executeUpdate("BEGIN IMMEDIATE")) {
        return false;
    }
    if (statements() && executeUpdate("COMMIT")) {
        return true;
    }
    // Reached when the statements answered false, in which case COMMIT is not tried, or when
    // COMMIT failed, which can leave the transaction open. db_ is set, since BEGIN ran on it.
    rollBackIfOpen(*db_);
    return false;
}

std::optional<Rows> BaseDao::lookUp(std::string_view sql, const SqlArguments& arguments) {
    platform::Database* const database = connection();
    if (database == nullptr) {
        if (isWithoutDatabaseThisRun()) {
            return Rows{};  // nothing is stored to be found, and every write fails
        }
        logFormat("a lookup could not be read, the database could not be opened or its tables made: %@", sql);
        return std::nullopt;
    }
    // Repeating is harmless only for statements that read, so no write should be passed here.
    for (int attempt = 1; attempt <= kLookUpAttempts; ++attempt) {
        Rows rows = database->executeQueryRows(sql, arguments);
        if (!database->hadError()) {
            return rows;
        }
        logLastError(*database);
    }
    logFormat("a lookup could not be read: %@", sql);
    return std::nullopt;
}

// A failed read stays none and does not become false, so "not there" is not confused with "not
// known".
std::optional<bool> BaseDao::anyRow(std::string_view sql, const SqlArguments& arguments) {
    const auto rows = lookUp(sql, arguments);
    return rows ? std::optional(!rows->empty()) : std::nullopt;
}

// The row is read under the key "count(*)", so the query must select exactly that, without an
// alias. No row at all, as from a GROUP BY without groups, counts as 0.
std::optional<std::int64_t> BaseDao::lookUpCount(std::string_view sql, const SqlArguments& arguments) {
    const auto rows = lookUp(sql, arguments);
    if (!rows) {
        return std::nullopt;
    }
    return rows->empty() ? 0 : platform::integerForKey(rows->front(), "count(*)");
}

std::int64_t BaseDao::countOf(std::string_view sql, const SqlArguments& arguments) {
    return lookUpCount(sql, arguments).value_or(0);
}

bool BaseDao::executeOnShortConnection(std::string_view sql, const SqlArguments& arguments) {
    DB opener;
    const auto database = opener.getDatabase();
    if (!database) {
        return false;
    }
    // The error is logged before closing, while the connection that holds it is still open.
    const bool done = database->executeUpdate(sql, arguments);
    if (!done) {
        logLastError(*database);
    }
    opener.closeDatabase();
    return done;
}

// Index names share one namespace in an SQLite database, so each starts with its table:
// "tabid,url" on a table T gives the index "T_tabid_url" on T(tabid,url).
std::vector<std::string> BaseDao::tableStatements(std::string_view createStatement, std::string_view table,
                                                  std::initializer_list<std::string_view> indexes) {
    if (!isPlainName(table)) {
        logFormat("not a table name: %@", table);
        return {};
    }
    std::vector<std::string> statements{SQL(createStatement, table)};
    for (const std::string_view columns : indexes) {
        const std::string name =
            platform::format("%@_%@", table, platform::replaceAll(std::string(columns), ",", "_"));
        statements.push_back(
            platform::format("CREATE INDEX IF NOT EXISTS %@ ON %@(%@)", name, table, columns));
    }
    return statements;
}

void BaseDao::createTable(std::string_view createStatement, std::string_view table) {
    createTables(tableStatements(createStatement, table));
}

bool BaseDao::createTables(const std::vector<std::string>& statements) {
    return makeTables(statements);
}

// Numbers, booleans and other non-string values pass through unchanged, 0 and false included.
Dictionary BaseDao::blankFilteredValue(const Dictionary& value) {
    if (value.is_discarded() || value.is_null() || (value.is_string() && platform::isBlankValue(value))) {
        return "";
    }
    return value;
}

// Only a string of length zero is replaced; one made of spaces is kept. The type is tested before
// get_ref, which throws on a value that is not a string.
Dictionary BaseDao::singleBlankFilteredValue(const Dictionary& value) {
    if (value.is_discarded() || value.is_null() ||
        (value.is_string() && value.get_ref<const std::string&>().empty())) {
        return " ";
    }
    return value;
}

bool BaseDao::isKnownColumn(std::string_view table, std::string_view column) {
    return areKnownColumns(table, {std::string(column)});
}

bool BaseDao::areKnownKeys(std::string_view table, const Dictionary& values) {
    return areKnownColumns(table, keysOf(values));
}

// A name missing from the cache makes the columns be read again before it is refused, so a table
// created or extended later is still recognised. Names are compared exactly, case included.
bool BaseDao::areKnownColumns(std::string_view table, const std::vector<std::string>& columns) {
    if (connection() == nullptr) {
        return false;  // no table to know: nothing runs, and there is no missing column to log
    }
    if (!isPlainName(table)) {
        logFormat("not a table name: %@", table);
        return false;
    }
    auto known = columnsByTable_.find(table);
    for (const std::string& column : columns) {
        if (known == columnsByTable_.end() || !known->second.contains(column)) {
            // The table may have been created since its columns were last read.
            auto read = readColumns(table);
            if (!read) {
                logFormat("the columns of %@ could not be read: statement not run", table);
                return false;
            }
            known = columnsByTable_.insert_or_assign(std::string(table), std::move(*read)).first;
            if (!known->second.contains(column)) {
                logFormat("%@ has no column %@: statement not run", table, column);
                return false;
            }
        }
    }
    return true;
}

std::optional<std::set<std::string, std::less<>>> BaseDao::readColumns(std::string_view table) {
    const auto rows = lookUp("SELECT name FROM pragma_table_info(?)", {std::string(table)});
    if (!rows) {
        return std::nullopt;
    }
    std::set<std::string, std::less<>> columns;
    for (const Dictionary& row : *rows) {
        columns.insert(platform::stringForKey(row, "name"));
    }
    return columns;
}

}  // namespace vorn
