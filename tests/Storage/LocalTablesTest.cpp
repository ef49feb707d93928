#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/TableCreation.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornCollectInfoDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/Storage/Database.h"
#include "Platform/Storage/SqliteHandles.h"
#include "tests/Storage/CartLines.h"
#include "tests/Storage/FaultyVfs.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using LocalTablesTest = testing::EnvironmentTest;

std::string queryPlan(platform::Database& database, const std::string& sql) {
    std::string plan;
    platform::ResultSet steps = database.executeQuery("EXPLAIN QUERY PLAN " + sql);
    while (steps.next()) {
        plan += platform::stringForKey(steps.rowDictionary(), "detail") + "\n";
    }
    return plan;
}

// Every lookup the accessors make is answered through an index, so a lookup stays as quick at 10,000
// rows as at 1,000.
TEST_F(LocalTablesTest, EveryLookupOfTheAccessorsUsesAnIndex) {
    openLocalTables();
    VornCollectInfoDao::initDao();
    platform::Database database(DB::databasePath());
    ASSERT_TRUE(database.open());
    for (const std::string lookup : {
             "SELECT * FROM tb_cachedData WHERE tabid = 'k' AND url = 'a' ORDER BY currentpage ASC",
             "SELECT * FROM tb_cachedData WHERE tabid = 'k' ORDER BY currentpage ASC",
             "SELECT count(*) FROM tb_message_center WHERE symbol = 1",
             "UPDATE tb_long_push_message_center SET symbol = 0 WHERE mkey = 'k'",
             "SELECT count(*) FROM tb_long_push_message_center WHERE symbol = 1",
             "SELECT id FROM tb_cart WHERE recordid = 'r'",
             "SELECT * FROM tb_lottery_Data WHERE activityid = 'a' ORDER BY id",
             "SELECT id FROM tb_store_Data WHERE storeInfoId = 's' AND memberid = 'm' AND storeType = '1'",
             "SELECT * FROM tb_store_Data WHERE memberid = 'm' ORDER BY id DESC",
             "SELECT id FROM tb_collect_info_Data WHERE collectInfoId = 'i' AND controllerName = 'c' AND "
             "customizeTabid = 't'",
         }) {
        EXPECT_TRUE(platform::contains(queryPlan(database, lookup), "USING INDEX") ||
                    platform::contains(queryPlan(database, lookup), "USING COVERING INDEX"))
            << lookup << "\n"
            << queryPlan(database, lookup);
    }
}

TEST_F(LocalTablesTest, OpeningTwiceKeepsTheRows) {
    openLocalTables();
    {
        platform::Database database(DB::databasePath());
        ASSERT_TRUE(database.open());
        ASSERT_TRUE(database.executeUpdate("INSERT INTO tb_cart (recordid) VALUES ('r1')"));
    }
    openLocalTables();
    platform::Database database(DB::databasePath());
    ASSERT_TRUE(database.open());
    platform::ResultSet rows = database.executeQuery("SELECT count(*) FROM tb_cart");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(platform::integerForKey(rows.rowDictionary(), "count(*)"), 1);
}

using testing::cartLine;

// A write that fails once while a fresh database gets its tables at the run's start (the file's
// settings, a table, the commit) is made again: every store of the run has its table.
TEST_F(LocalTablesTest, AWriteThatFailsOnceWhileAFreshDatabaseGetsItsTablesIsMadeAgain) {
    bool struck = true;
    for (int write = 1; struck; ++write) {
        SCOPED_TRACE(write);
        ASSERT_LE(write, 200) << "the tables are made in fewer writes";
        const testing::TempFolder data;
        platform::Environment::configure(bundle_.path(), data.path());
        {
            testing::FaultyVfs vfs;
            vfs.failAt(testing::FaultyVfs::Fault::failedWrite, write);
            openLocalTables();
            struck = vfs.struck();
        }
        EXPECT_NE(VornCartDao::sharedDao().saveItem(cartLine("p1")), CartAddition::NotStored);
        EXPECT_EQ(VornMessageDao::sharedDao().loadPushMessageCount(), 0);
        const auto lines = VornCartDao::sharedDao().loadAllItems();
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->size(), 1u);
    }
}

// Tables that failures outlasting the tries kept from being made are not done without for the run:
// until they can be made, a store answers that it cannot read and keeps nothing, and its next use once
// the disk writes again makes them and keeps what it is given.
TEST_F(LocalTablesTest, TablesThatCouldNotBeMadeAreMadeAtAStoresNextUse) {
    ASSERT_NE(DB().getDatabase(), nullptr);  // a database without tables
    {
        testing::FaultyVfs vfs;
        vfs.failAt(testing::FaultyVfs::Fault::failedWrite, 1, true);
        openLocalTables();
        EXPECT_TRUE(vfs.struck());
        VornCartDao cart;
        EXPECT_EQ(cart.loadAllItems(), std::nullopt);
        EXPECT_EQ(cart.saveItem(cartLine("p1")), CartAddition::NotStored);
    }
    VornCartDao cart;
    EXPECT_NE(cart.saveItem(cartLine("p1")), CartAddition::NotStored);
    const auto lines = cart.loadAllItems();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 1u);
}

// Another program holds the database's write lock from before the start: the start waits for it no
// longer than one statement's busy wait (the sleeps SQLite makes, not the clock, are counted), the
// stores say they cannot read and keep nothing meanwhile without waiting again, and once the lock is
// released a store's next use makes the tables and keeps what it is given.
TEST_F(LocalTablesTest, AWriteLockHeldFromBeforeTheStartIsWaitedForOnceAndTheTablesAreMadeAtTheNextUse) {
    ASSERT_NE(DB().getDatabase(), nullptr);  // a database without tables
    platform::SqliteHandle otherProgram;
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(DB::databasePath().c_str(), &raw), SQLITE_OK);
        otherProgram.reset(raw);
    }
    ASSERT_EQ(sqlite3_exec(otherProgram.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        testing::FaultyVfs vfs;
        openLocalTables();
        VornCartDao cart;
        EXPECT_EQ(cart.loadAllItems(), std::nullopt);
        EXPECT_EQ(cart.saveItem(cartLine("p1")), CartAddition::NotStored);
        EXPECT_TRUE(tablesWaitForALock());
        EXPECT_GT(vfs.slept(), std::chrono::microseconds(0));
        EXPECT_LE(vfs.slept(), std::chrono::milliseconds(platform::Database::kBusyTimeoutMilliseconds + 100));
    }
    ASSERT_EQ(sqlite3_exec(otherProgram.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    VornCartDao cart;
    EXPECT_NE(cart.saveItem(cartLine("p1")), CartAddition::NotStored);
    const auto lines = cart.loadAllItems();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 1u);
    EXPECT_FALSE(tablesWaitForALock());
}

// The root page of a table of the database file, overwritten with garbage in place once every connection
// has closed (the log folded into the file).
void overwriteRootPage(const std::string& table) {
    std::int64_t page = 0;
    std::int64_t pageSize = 0;
    {
        platform::Database database(DB::databasePath());
        ASSERT_TRUE(database.open());
        const auto rows = database.executeQueryRows(
            "SELECT rootpage, (SELECT page_size FROM pragma_page_size) AS size FROM sqlite_master WHERE "
            "name = ?",
            {table});
        ASSERT_EQ(rows.size(), 1u);
        page = platform::integerForKey(rows[0], "rootpage");
        pageSize = platform::integerForKey(rows[0], "size");
    }
    ASSERT_FALSE(platform::FileManager::defaultManager().fileExists(DB::databasePath() + "-wal"));
    std::string file = *platform::FileManager::defaultManager().readFile(DB::databasePath());
    file.replace(static_cast<std::size_t>((page - 1) * pageSize), static_cast<std::size_t>(pageSize),
                 std::string(static_cast<std::size_t>(pageSize), '\xEE'));
    ASSERT_TRUE(platform::FileManager::defaultManager().writeAtomically(DB::databasePath(), file));
}

// Damage in the reply cache's table, which the making of the tables reads, keeps none of the other
// stores from their tables: they read and write for the whole run while the damage is noted, and the
// next start repairs the file, keeping their rows and making the cache's table anew.
TEST_F(LocalTablesTest, DamageInOneTableKeepsNoOtherStoreFromItsTable) {
    openLocalTables();
    {
        VornCacheDao cache;
        ASSERT_TRUE(cache.replace("list", "k", "{\"a\":1}"));
        VornCartDao cart;
        ASSERT_NE(cart.saveItem(cartLine("before")), CartAddition::NotStored);
    }
    overwriteRootPage("tb_cachedData");

    platform::Environment::configure(bundle_.path(), data_.path());  // the next start
    openLocalTables();
    EXPECT_TRUE(platform::isDamageNoted(DB::databasePath()));
    {
        VornCartDao cart;
        EXPECT_NE(cart.saveItem(cartLine("during")), CartAddition::NotStored);
        const auto lines = cart.loadAllItems();
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->size(), 2u);
        VornMessageDao messages;
        EXPECT_EQ(messages.loadPushMessageCount(), 0);
        VornStoreDao favourites;
        EXPECT_TRUE(favourites.addStoreInfo(platform::Dictionary{{"id", "a"}}, VornStoreDao::kProduct));
        EXPECT_TRUE(favourites.loadStoreListForType(VornStoreDao::kProduct));
    }

    platform::Environment::configure(bundle_.path(), data_.path());  // the start after: the file repaired
    openLocalTables();
    EXPECT_FALSE(platform::isDamageNoted(DB::databasePath()));
    VornCacheDao cache;
    EXPECT_TRUE(cache.replace("list", "k", "{\"a\":2}"));
    EXPECT_EQ(cache.load("list", "k").size(), 1u);
    VornCartDao cart;
    const auto lines = cart.loadAllItems();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 2u);
}

}  // namespace
}  // namespace vorn
