// Making the tables of the application database when they are missing. A creation runs on a connection
// of its own, in one transaction. One that a failure of the moment kept from being made (an I/O error at
// its commit, a full disk, a lock) is made again as an open of the file is; one that still could not be
// made stays missing for the run, and each store makes the missing tables before it serves a statement.
// A write lock another program keeps is waited for once, as by any statement: from then on creations try
// without waiting until one is made, so that neither the start nor a store's use is held up again.
// Until they are made the stores cannot be used, as when their connection cannot be opened: a table a
// failure of the moment kept from being made is never taken for one the run has to do without.
#pragma once

#include <string>
#include <vector>

namespace vorn {

// Runs the creation statements (CREATE ... IF NOT EXISTS) in one transaction; false when any failed. A
// statement the database refuses outright (an index on a column that an older layout of its table
// lacks), or one that meets damage in a table it reads (noted: the next start repairs the file), is
// logged and leaves the others to take effect: a table that cannot be read never keeps the others from
// being made. Any other failure is of the moment. Without a database this run there is nothing to make.
bool makeTables(const std::vector<std::string>& statements);
// Makes what a failed creation of the run left missing, in one try; true when nothing is missing now.
bool makeMissingTables();
// Whether the last try to make tables met a write lock held for a whole busy wait (another program's).
bool tablesWaitForALock();

}  // namespace vorn
