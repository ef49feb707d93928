/*
 * Logs a connection's last error, and rolls back only while a transaction is still open, logging a
 * failed rollback as well.
 */
#include "Classes/Vornia_Foundation/Storage/StatementFailures.h"

#include "Platform/Foundation/Log.h"

namespace vorn {

void logLastError(const platform::Database& database) {
    platform::logFormat("Err %d: %@", database.lastErrorCode(), database.lastErrorMessage());
}

// The rollback replaces the connection's last error, so a caller that needs the first error reads
// it beforehand.
void rollBackIfOpen(platform::Database& database) {
    if (database.isInTransaction() && !database.executeUpdate("ROLLBACK")) {
        logLastError(database);
    }
}

}  // namespace vorn
