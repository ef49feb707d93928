#include "Classes/Vornia_Foundation/Storage/TableCreation.h"

#include <sqlite3.h>

#include <algorithm>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/StatementFailures.h"
#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/Storage/MomentaryFailure.h"

namespace vorn {
namespace {

// The creation statements that a failure of the moment kept from being made in the current data folder,
// and whether the last try met another program's write lock.
struct MissingTables {
    std::vector<std::string> statements;
    bool locked = false;

    void add(const std::vector<std::string>& more) {
        for (const std::string& statement : more) {
            if (std::find(statements.begin(), statements.end(), statement) == statements.end()) {
                statements.push_back(statement);
            }
        }
    }
};

MissingTables& missingTables() {
    return platform::instanceForEnvironment<MissingTables>();
}

enum class Creation {
    made,
    refused,             // a statement the database refuses outright, or that met damage; the others made
    withoutDatabase,     // the run has no database: nothing to make
    failedToOpen,        // the open was already tried again and again
    failedForTheMoment,  // worth making again
    locked,              // another connection kept the write lock for a whole busy wait
};

// The database refuses a statement's text itself (a column it lacks) with a plain error; an I/O error,
// a full disk or a lock fail it otherwise.
bool isRefusal(const platform::Database& database) {
    return (database.lastErrorCode() & 0xFF) == SQLITE_ERROR;
}

// A failure of the moment, or a lock that outlasted the busy wait of a statement: that wait was the try.
Creation failure(const platform::Database& database) {
    const int code = database.lastErrorCode() & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED ? Creation::locked : Creation::failedForTheMoment;
}

// Makes each statement in a transaction of its own. One that meets damage in a table it reads is noted
// (the next start repairs the file) and left, as one the database refuses is: a table that cannot be read
// never keeps the others from being made.
Creation runEachOnItsOwn(platform::Database& database, const std::vector<std::string>& statements) {
    bool refused = false;
    for (const std::string& statement : statements) {
        if (database.executeUpdate(statement)) {
            continue;
        }
        logLastError(database);
        if (!database.lastErrorIsDamage() && !isRefusal(database)) {
            return failure(database);
        }
        if (database.lastErrorIsDamage()) {
            platform::logFormat(
                "a statement making the tables met damage and is left; the others are made: %@", statement);
        }
        refused = true;
    }
    return refused ? Creation::refused : Creation::made;
}

// All the statements in one transaction, which a refused statement leaves to the others. Damage met in a
// table fails every later statement of the transaction: it is rolled back, and each statement made on its
// own.
Creation runCreation(platform::Database& database, const std::vector<std::string>& statements) {
    if (!database.executeUpdate("BEGIN IMMEDIATE")) {
        logLastError(database);
        return failure(database);
    }
    bool refused = false;
    for (const std::string& statement : statements) {
        if (database.executeUpdate(statement)) {
            continue;
        }
        logLastError(database);
        if (database.lastErrorIsDamage()) {
            rollBackIfOpen(database);
            return runEachOnItsOwn(database, statements);
        }
        if (!isRefusal(database) || !database.isInTransaction()) {
            const Creation failed = failure(database);
            rollBackIfOpen(database);
            return failed;
        }
        refused = true;
    }
    if (!database.executeUpdate("COMMIT")) {
        logLastError(database);
        const Creation failed = failure(database);
        rollBackIfOpen(database);
        return failed;
    }
    return refused ? Creation::refused : Creation::made;
}

// Once a lock outlasted a whole busy wait, later creations try without waiting until one is made: the
// start and each store's next use are never held up by the lock again, and the stores say they cannot
// read meanwhile.
Creation createOnce(const std::vector<std::string>& statements) {
    DB opener;
    const auto database = opener.getDatabase();
    if (!database) {
        const bool withoutDatabase = platform::isUnusableForTheRun(DB::databasePath());
        return withoutDatabase ? Creation::withoutDatabase : Creation::failedToOpen;
    }
    MissingTables& missing = missingTables();
    if (missing.locked && !database->executeUpdate("PRAGMA busy_timeout = 0")) {
        logLastError(*database);
    }
    const Creation creation = runCreation(*database, statements);
    opener.closeDatabase();
    if (creation != Creation::failedToOpen) {
        missing.locked = creation == Creation::locked;
    }
    return creation;
}

bool isMissed(Creation creation) {
    return creation == Creation::failedToOpen || creation == Creation::failedForTheMoment ||
           creation == Creation::locked;
}

}  // namespace

bool makeTables(const std::vector<std::string>& statements) {
    Creation creation = Creation::made;
    platform::repeatWhileFailingForTheMoment([&] {
        creation = createOnce(statements);
        return creation == Creation::failedForTheMoment;
    });
    if (isMissed(creation)) {
        missingTables().add(statements);
        const std::string why =
            creation == Creation::locked ? "another program holds the database's write lock; " : "";
        platform::logLine("tables could not be made: " + why + "each store makes them again at its next use");
    }
    return creation == Creation::made;
}

bool tablesWaitForALock() {
    return missingTables().locked;
}

bool makeMissingTables() {
    MissingTables& missing = missingTables();
    if (missing.statements.empty()) {
        return true;
    }
    if (isMissed(createOnce(missing.statements))) {
        return false;
    }
    missing.statements.clear();
    return true;
}

}  // namespace vorn
