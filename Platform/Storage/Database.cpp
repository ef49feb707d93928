#include "Platform/Storage/Database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/Storage/ReplacedDatabase.h"

namespace vorn::platform {

Database::Database(std::string path) : path_(std::move(path)) {}

Database::~Database() {
    close();
}

bool Database::open() {
    if (connection_) {
        return true;
    }
    renewable_ = isFirstOpenOfRun(path_) ? openFirstTime() : openLater();
    return renewable_;
}

FileCheck Database::openWithRetries(const std::function<FileCheck()>& tryOpen) {
    FileCheck outcome;
    repeatWhileFailingForTheMoment([&] {
        outcome = tryOpen();
        if (outcome.finding != FileCheck::Finding::unread) {
            return false;
        }
        close();
        return true;
    });
    return outcome;
}

// No connection has the file before its first open of the run: one that cannot serve is replaced. A
// file found unusable stays so for the run: a later open that made a file would only hide the failure.
// A failure of the moment decides nothing: no connection has the file yet, so the next open is the
// first again.
bool Database::openFirstTime() {
    const FileCheck outcome = openWithRetries([this] { return tryFirstOpen(); });
    if (outcome.serves()) {
        noteFirstOpenDone(path_);
        return true;
    }
    if (outcome.finding == FileCheck::Finding::unread) {
        logFormat(
            "database %@ could not be opened at %d tries (%@): it is left as it is, and opened again at its "
            "next use",
            path_, kOpenAttempts, outcome.what);
        return false;
    }
    noteFirstOpenDone(path_);
    markUnusableForTheRun(path_);
    logFormat("database %@ cannot be used this run: nothing will be saved in it", path_);
    return false;
}

// A later open meets the same failures of the moment as the first (a read of the file's header that
// fails once among them), and is tried again as the first is: the connection it makes may be a store's
// for the rest of the run.
bool Database::openLater() {
    const FileCheck outcome = openWithRetries([this] { return tryLaterOpen(); });
    if (outcome.serves()) {
        return true;
    }
    if (outcome.finding == FileCheck::Finding::unread) {
        logFormat("database %@ could not be opened at %d tries (%@)", path_, kOpenAttempts, outcome.what);
    } else {
        logFormat("cannot open database %@: %@", path_, outcome.what);
    }
    return false;
}

FileCheck Database::tryLaterOpen() {
    if (isUnusableForTheRun(path_)) {
        return {FileCheck::Finding::cannotServe, "found unusable at its first open"};
    }
    // Other connections may have the file: it is only looked at, never opened, to judge it.
    if (FileCheck problem = unusableFile(path_, false); !problem.serves()) {
        return problem;
    }
    if (!openConnection()) {
        return {FileCheck::Finding::unread, "it could not be opened"};
    }
    configureConnection();  // a connection that keeps other settings still serves
    return writeRefusal();
}

FileCheck Database::tryFirstOpen() {
    if (FileCheck ready = readyForFirstOpen(path_); !ready.serves()) {
        return ready;
    }
    const FileCheck unopened{FileCheck::Finding::unread, "it could not be opened"};
    const FileCheck unconfigured{FileCheck::Finding::unread, "its settings could not be read or made"};
    if (!openConnection()) {
        return unopened;
    }
    const auto setUp = [&] {
        return configureConnection() ? writeRefusal() : unconfigured;
    };
    const FileCheck first = setUp();
    if (!connection_->sawDamage()) {
        return first;
    }
    close();
    if (FileCheck replaced = replaceIfDamaged(path_); !replaced.serves()) {
        return replaced;
    }
    if (!openConnection()) {
        return unopened;
    }
    return setUp();
}

bool Database::openConnection() {
    const bool isNew = !FileManager::defaultManager().fileExists(path_);
    sqlite3* handle = nullptr;
    const int code =
        sqlite3_open_v2(path_.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        logFormat("cannot open database %@: %@", path_,
                  handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
        sqlite3_close_v2(handle);
        return false;
    }
    if (isNew) {
        ::chmod(path_.c_str(), 0600);  // the journal files SQLite makes beside it take the same mode
    }
    connection_ = std::make_shared<Connection>(handle, path_);
    return true;
}

bool Database::configureConnection() {
    sqlite3_busy_timeout(connection_->handle(), kBusyTimeoutMilliseconds);
    bool configured = true;
    // The file keeps its journal mode: only a new file is switched, which needs a write.
    ResultSet current = executeQuery("PRAGMA journal_mode");
    if (!current.next() || stringForKey(current.rowDictionary(), "journal_mode") != "wal") {
        current.close();
        ResultSet mode = executeQuery("PRAGMA journal_mode=WAL");
        if (!mode.next() || stringForKey(mode.rowDictionary(), "journal_mode") != "wal") {
            logFormat("database %@ is not in WAL mode: %@", path_, lastErrorMessage());
            configured = false;
        }
    }
    // In WAL mode a commit is durable against a crash of the process without a sync of its own; only a
    // power loss can take back the last commits since the log was last synced (at a checkpoint).
    if (!executeUpdate("PRAGMA synchronous=NORMAL")) {
        logFormat("database %@ keeps full syncs: %@", path_, lastErrorMessage());
        configured = false;
    }
    return configured;
}

// A connection that cannot write would fail every write of the store that keeps it, for the rest of the
// run. Asking for the write lock shows it: SQLite refuses it at once to a connection whose file, log or
// shared memory it opened for reading only, before it would look at other writers.
FileCheck Database::writeRefusal() {
    if (sqlite3_db_readonly(connection_->handle(), "main") == 1) {
        return {FileCheck::Finding::unread, "it opened for reading only"};
    }
    sqlite3_busy_timeout(connection_->handle(), 0);  // a writer elsewhere is not waited for
    const bool locked = executeUpdate("BEGIN IMMEDIATE");
    const int code = lastErrorCode() & 0xFF;
    const std::string message = lastErrorMessage();
    const bool released = !locked || executeUpdate("ROLLBACK");
    sqlite3_busy_timeout(connection_->handle(), kBusyTimeoutMilliseconds);
    if (!released) {
        return {FileCheck::Finding::unread, "its write lock could not be released: " + lastErrorMessage()};
    }
    if (locked || code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        return {};  // another connection writes: this one could not be refused before it waited
    }
    return {FileCheck::Finding::unread, "it cannot write: " + message};
}

void Database::close() {
    renewable_ = false;
    statements_.clear();
    connection_.reset();
}

// One try, without the checks of an open: the file served this connection, and a fresh one that cannot be
// had now (or can only read) leaves the statement to the connection there is.
void Database::renewConnection() {
    std::shared_ptr<Connection> kept = std::move(connection_);
    auto keptStatements = std::move(statements_);
    statements_.clear();
    renewable_ = false;
    if (openConnection()) {
        if (configureConnection() && sqlite3_db_readonly(connection_->handle(), "main") == 0) {
            renewable_ = true;
            return;
        }
        logFormat("database %@: a fresh connection could not be set up; the one there is goes on", path_);
    }
    connection_ = std::move(kept);
    statements_ = std::move(keptStatements);
    renewable_ = true;
}

void Database::setShouldCacheStatements(bool cache) {
    cacheStatements_ = cache;
    if (!cache) {
        statements_.clear();
    }
}

std::shared_ptr<Statement> Database::preparedStatement(std::string_view sql) {
    if (cacheStatements_) {
        const auto cached = statements_.find(sql);
        if (cached != statements_.end() && !cached->second->busy()) {
            return cached->second;
        }
    }
    auto statement = Statement::prepare(connection_, sql);
    if (statement && cacheStatements_) {
        // A statement still stepped by a live result set stays with it; the cache takes the new one.
        statements_[std::string(sql)] = statement;
    }
    return statement;
}

std::shared_ptr<Statement> Database::boundStatement(std::string_view sql, const SqlArguments& arguments,
                                                    Statement::Binding binding) {
    if (!connection_) {
        return nullptr;
    }
    connection_->beginStatement();
    // A connection whose files keep an error the system gave them cannot tell damage from another read
    // the system fails: between transactions it gives way to a fresh one, which judges each failure by
    // what happened at its statement.
    if (connection_->keepsSystemError() && renewable_ && !isInTransaction()) {
        renewConnection();
        connection_->beginStatement();
    }
    auto statement = preparedStatement(sql);
    if (!statement) {
        return nullptr;
    }
    if (!statement->bind(arguments, binding)) {
        statement->reset();
        return nullptr;
    }
    return statement;
}

bool Database::executeUpdate(std::string_view sql, const SqlArguments& arguments) {
    // Stepped to its end and reset here: a long reply is inserted without a copy of its own.
    const auto statement = boundStatement(sql, arguments, Statement::Binding::borrowed);
    if (!statement) {
        return false;
    }
    int code = SQLITE_ROW;
    while (code == SQLITE_ROW) {
        code = sqlite3_step(statement->handle());
    }
    if (code != SQLITE_DONE) {
        connection_->recordError();
    }
    statement->reset();
    return code == SQLITE_DONE;
}

ResultSet Database::executeQuery(std::string_view sql, const SqlArguments& arguments) {
    // The result set may outlive the arguments: the statement keeps copies.
    auto statement = boundStatement(sql, arguments, Statement::Binding::copied);
    if (!statement) {
        return ResultSet();
    }
    return ResultSet(std::move(statement));
}

std::vector<Dictionary> Database::executeQueryRows(std::string_view sql, const SqlArguments& arguments) {
    std::vector<Dictionary> rows;
    auto statement = boundStatement(sql, arguments, Statement::Binding::borrowed);
    if (!statement) {
        return rows;
    }
    // Stepped to its end within this call, while the arguments are alive; the result set's end resets
    // the statement and clears the bindings.
    ResultSet results(std::move(statement));
    while (results.next()) {
        rows.push_back(results.rowDictionary());
    }
    return rows;
}

bool Database::isInTransaction() const {
    return connection_ && sqlite3_get_autocommit(connection_->handle()) == 0;
}

int Database::lastErrorCode() const {
    return connection_ ? connection_->lastErrorCode() : SQLITE_MISUSE;
}

std::string Database::lastErrorMessage() const {
    return connection_ ? connection_->lastErrorMessage() : "database is not open";
}

bool Database::lastErrorIsDamage() const {
    return connection_ && connection_->lastErrorIsDamage();
}

bool Database::hadError() const {
    const int code = lastErrorCode();
    return code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE;
}

std::int64_t Database::lastInsertRowId() const {
    return connection_ ? sqlite3_last_insert_rowid(connection_->handle()) : 0;
}

}  // namespace vorn::platform
