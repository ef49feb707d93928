// What the accessors do with a statement that failed on a connection: say so in the log, and roll back
// the transaction the failure left open.
#pragma once

#include "Platform/Storage/Database.h"

namespace vorn {

void logLastError(const platform::Database& database);
// Rolls back the transaction a failure left open; one the failing statement ended itself is left be.
void rollBackIfOpen(platform::Database& database);

}  // namespace vorn
