// A database that refuses every insert, update and delete on a table from now on, on every connection,
// as a failing disk would, while reads go on (until `allowWritesTo`): for tests of what a write that
// failed is told, and of what is written once the disk takes writes again.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Platform/Storage/Database.h"

namespace vorn::testing {

inline void refuseWritesTo(const std::string& databasePath, const std::string& table) {
    platform::Database database(databasePath);
    ASSERT_TRUE(database.open());
    for (const std::string change : {"INSERT", "UPDATE", "DELETE"}) {
        ASSERT_TRUE(database.executeUpdate("CREATE TRIGGER refused_" + table + "_" + change + " BEFORE " +
                                           change + " ON " + table +
                                           " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
}

inline void allowWritesTo(const std::string& databasePath, const std::string& table) {
    platform::Database database(databasePath);
    ASSERT_TRUE(database.open());
    for (const std::string change : {"INSERT", "UPDATE", "DELETE"}) {
        ASSERT_TRUE(database.executeUpdate("DROP TRIGGER refused_" + table + "_" + change));
    }
}

}  // namespace vorn::testing
