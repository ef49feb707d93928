// A connection to one SQLite database file: open and close, updates and queries with bound arguments,
// a statement cache and the last error. Every connection runs in WAL mode with a busy time-out, because
// several table accessors keep their own connection on the same file, and with synchronous=NORMAL: a
// commit survives a crash of the process; a power loss can lose the commits since the last checkpoint.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/Storage/MomentaryFailure.h"
#include "Platform/Storage/ResultSet.h"
#include "Platform/Storage/Statement.h"

namespace vorn::platform {

class Database {
  public:
    static constexpr int kBusyTimeoutMilliseconds = 5000;
    // An open kept from the file by a failure of the moment is made this many times in all.
    static constexpr int kOpenAttempts = kMomentaryAttempts;

    explicit Database(std::string path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& path() const { return path_; }

    // Opens (creating the file, owner-only, when missing); true when open. Opening an open database does
    // nothing. The first open of a file in a run replaces it when it cannot serve (ReplacedDatabase.h).
    // Every open, the first or a later one, is tried again, a few times within a second, when a failure
    // of the moment (an I/O error, a lock, memory) kept the file from being opened or judged, or left a
    // connection that cannot write (SQLite falls back to reading only when opening the file, its log or
    // its shared memory for writing fails once). False, with a log line, when it still could not open:
    // then the database stays closed and every statement fails ("database is not open"). When the first
    // open found no database can be used, every later open of the file in the run fails too. A file a
    // failure of the moment kept from its first open stays as it is, and the next open is the first
    // again: the run still has its database.
    bool open();
    // Closes the connection; result sets still alive keep working until they end.
    void close();
    bool isOpen() const { return connection_ != nullptr; }

    void setShouldCacheStatements(bool cache);
    bool shouldCacheStatements() const { return cacheStatements_; }

    // Runs a statement to its end (rows it yields are ignored); false on any error.
    bool executeUpdate(std::string_view sql, const SqlArguments& arguments = {});
    // Prepares and binds a query; an empty result set on error.
    ResultSet executeQuery(std::string_view sql, const SqlArguments& arguments = {});
    // Runs a query to its end and answers its rows (as `ResultSet::rowDictionary` makes them); the rows
    // read before an error (recorded) otherwise. The arguments are bound without copies of their own.
    std::vector<Dictionary> executeQueryRows(std::string_view sql, const SqlArguments& arguments = {});

    // Whether a transaction is open on the connection. A statement that fails on a full disk, with an
    // I/O error or through a trigger's RAISE(ROLLBACK) has rolled its whole transaction back itself.
    bool isInTransaction() const;

    int lastErrorCode() const;
    std::string lastErrorMessage() const;
    // Whether the last statement failed on damage of the file itself (noted for the next start), not on a
    // read the system failed. The connection's files keep the error the system last gave them; between
    // transactions a connection that keeps one gives way to a fresh connection before its next
    // statement, so that each failure is judged by what happened at its own statement.
    bool lastErrorIsDamage() const;
    bool hadError() const;
    std::int64_t lastInsertRowId() const;

  private:
    // Looks prepared statements up by the SQL as given, without copying it into a key first. A text is
    // hashed by its length and its last bytes alone (where its conditions stand, which tell statements
    // apart): texts run to hundreds of bytes and are looked up at every use, and the map compares the
    // texts of a bucket in full anyway.
    struct SqlHash {
        using is_transparent = void;
        static constexpr std::size_t kHashedTail = 48;
        std::size_t operator()(std::string_view sql) const {
            const std::string_view tail = sql.substr(sql.size() - std::min(sql.size(), kHashedTail));
            return std::hash<std::string_view>{}(tail) ^ (sql.size() * 0x9e3779b97f4a7c15ULL);
        }
    };

    std::shared_ptr<Statement> preparedStatement(std::string_view sql);
    std::shared_ptr<Statement> boundStatement(std::string_view sql, const SqlArguments& arguments,
                                              Statement::Binding binding);
    // Makes `tryOpen` until it opens or finds the file cannot serve, at most kOpenAttempts times.
    FileCheck openWithRetries(const std::function<FileCheck()>& tryOpen);
    bool openFirstTime();
    FileCheck tryFirstOpen();
    bool openLater();
    FileCheck tryLaterOpen();
    bool openConnection();
    bool configureConnection();
    // Replaces the connection by a fresh one to the file, keeping the one there is when that fails.
    void renewConnection();
    // What keeps the open connection from writing, for the moment; none when it can write.
    FileCheck writeRefusal();

    std::string path_;
    std::shared_ptr<Connection> connection_;
    bool cacheStatements_ = false;
    bool renewable_ = false;  // open, and not in the middle of an open or a renewal
    std::unordered_map<std::string, std::shared_ptr<Statement>, SqlHash, std::equal_to<>> statements_;
};

}  // namespace vorn::platform
