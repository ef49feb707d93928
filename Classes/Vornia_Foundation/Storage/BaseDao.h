// The base of every table accessor. It holds the accessor's own connection to the application database
// and builds INSERT, UPDATE, DELETE and SELECT statements from dictionaries and lists. Every value is
// bound to a "?" placeholder; table and column names are never taken from outside: a table name must be a
// plain name and every column made from a dictionary key must be one of the table's own columns, or the
// statement is not run.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/Storage/Database.h"

namespace vorn {

using platform::Dictionary;
using platform::SqlArguments;
using Rows = std::vector<Dictionary>;

// A statement fragment and the values to bind to its placeholders, in order.
struct StatementParts {
    std::string text;
    SqlArguments values;
};

class BaseDao {
  public:
    // Opens the accessor's connection; `db` is none when opening failed. An accessor without a connection
    // opens one again at its next use, unless the run has no database (an open found none can be used):
    // a failure of the moment at an open, or at the making of the tables, is never final.
    BaseDao();
    virtual ~BaseDao() = default;
    BaseDao(const BaseDao&) = delete;
    BaseDao& operator=(const BaseDao&) = delete;

    const std::shared_ptr<platform::Database>& db() const { return db_; }
    void setDb(std::shared_ptr<platform::Database> db);

    // Statement-text builders.
    static std::string filterParamsCount(std::int64_t count);                         // "?,?,?"
    static std::string filterColumns(const std::vector<std::string>& columns);        // "a,b"
    static std::string filterUpdateColumns(const std::vector<std::string>& columns);  // "a = ?,b = ?"
    // "a,b" / "a = ?,b = ?" / "a = ? AND b = ?" with the values in key order; none for an empty dictionary.
    static std::optional<StatementParts> filterColumsFromDictionary(const Dictionary& values);
    static std::optional<StatementParts> filterUpdateColumsFromDictionary(const Dictionary& values);
    static std::optional<StatementParts> filterUpdateWhereParmaFromDictionary(const Dictionary& conditions);
    // Fill the "%@" slots of a statement template with the table (and the column).
    static std::string SQL(std::string_view statement, std::string_view table, std::string_view column);
    static std::string SQL(std::string_view statement, std::string_view table);
    static std::string SQL(std::string_view statement);

    // Statements on the accessor's own connection. Each write answers whether it ran: false when no
    // connection can be opened, for a statement not run (a name that is not the table's) and on a
    // failure, which is logged.
    bool insert(const Dictionary& values, std::string_view table);
    bool insert(const std::vector<std::string>& columns, const SqlArguments& values, std::string_view table);
    bool update(const Dictionary& values, std::string_view column, const Dictionary& value,
                std::string_view table);
    // As above, for the rows whose mtype is 0 only; `type` takes no part in the condition.
    bool update(const Dictionary& values, std::string_view column, const Dictionary& value, std::int64_t type,
                std::string_view table);
    bool update(const Dictionary& values, const Dictionary& conditions, std::string_view table);
    bool remove(std::string_view column, const Dictionary& value, std::string_view table);
    Rows queryAll(std::string_view table);
    // Skips page × pageSize rows and answers at most pageSize.
    Rows query(std::string_view table, std::int64_t page, std::int64_t pageSize);

  protected:
    // The accessors' own statement texts, with their values bound.
    Rows queryByConfition(std::string_view sql, const SqlArguments& arguments = {});
    // The statement followed by " limit ?,?": skips `offset` rows and answers at most `count`.
    Rows queryByConfition(std::string_view sql, std::int64_t offset, std::int64_t count);
    bool executeUpdate(std::string_view sql, const SqlArguments& arguments = {});
    // Runs `statements` in one transaction on the accessor's connection: committed when they answer true,
    // rolled back otherwise. False without a connection, on their failure, or when the commit fails.
    bool inTransaction(const std::function<bool()>& statements);
    // Lookups, which tell a read that failed from one that found nothing: a read that fails is made once
    // more, since a disk or a lock can fail a read for the moment; none when it fails again (logged), and
    // none when the accessor's connection cannot be opened, or the tables made, while the run has a
    // database. Without a database this run nothing is stored to be found (and every write fails and
    // says so): no rows.
    static constexpr int kLookUpAttempts = 2;
    std::optional<Rows> lookUp(std::string_view sql, const SqlArguments& arguments = {});
    // Whether the query yields a row.
    std::optional<bool> anyRow(std::string_view sql, const SqlArguments& arguments = {});
    // The first row's "count(*)".
    std::optional<std::int64_t> lookUpCount(std::string_view sql, const SqlArguments& arguments = {});
    // The same count, 0 when it cannot be read: for callers that only show it.
    std::int64_t countOf(std::string_view sql, const SqlArguments& arguments = {});

    // One statement on a connection opened for it alone and closed right after.
    static bool executeOnShortConnection(std::string_view sql, const SqlArguments& arguments = {});
    // What creates a table when missing: a CREATE TABLE IF NOT EXISTS template whose "%@" is the table
    // name, and an index for each of `indexes` (column lists such as "tabid,url"); none when the table
    // name is not a plain name.
    static std::vector<std::string> tableStatements(std::string_view createStatement, std::string_view table,
                                                    std::initializer_list<std::string_view> indexes = {});
    // Creates the table (without indexes) on a short connection.
    static void createTable(std::string_view createStatement, std::string_view table);

  public:
    // Runs the statements on one short connection in one transaction; false when any of them failed.
    // A creation a failure of the moment kept from being made is made again (TableCreation.h).
    static bool createTables(const std::vector<std::string>& statements);

  protected:
    // The two forms in which accessors normalise values before storing them.
    static Dictionary blankFilteredValue(const Dictionary& value);        // blank → ""
    static Dictionary singleBlankFilteredValue(const Dictionary& value);  // none or "" → " "

  private:
    // The accessor's connection, opened again when it has none and the run has a database; none when it
    // still cannot be opened, or the run's tables a failure of the moment kept from being made still
    // cannot be made.
    platform::Database* connection();
    static bool isWithoutDatabaseThisRun();
    bool isKnownColumn(std::string_view table, std::string_view column);
    bool areKnownColumns(std::string_view table, const std::vector<std::string>& columns);
    bool areKnownKeys(std::string_view table, const Dictionary& values);
    // None when the table's columns could not be read.
    std::optional<std::set<std::string, std::less<>>> readColumns(std::string_view table);

    std::shared_ptr<platform::Database> db_;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> columnsByTable_;
};

}  // namespace vorn
