#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Storage/Database.h"
#include "tests/Storage/DatabaseFolder.h"
#include "tests/Storage/FaultyVfs.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

using testing::filesStartingWith;
using testing::startAnotherRun;

class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(database_.open());
        database_.setShouldCacheStatements(true);
        ASSERT_TRUE(
            database_.executeUpdate("CREATE TABLE t (id integer primary key, Name text, amount int, "
                                    "price double, picture blob)"));
    }

    std::vector<Dictionary> rows(std::string_view sql, const SqlArguments& arguments = {}) {
        std::vector<Dictionary> found;
        ResultSet results = database_.executeQuery(sql, arguments);
        while (results.next()) {
            found.push_back(results.rowDictionary());
        }
        return found;
    }

    testing::TempFolder folder_;
    Database database_{folder_.file("test.sqlite")};
};

TEST_F(DatabaseTest, ValuesRoundTripWithColumnNamesAsTheStatementYieldsThem) {
    const Dictionary picture = Dictionary::binary({0x89, 0x50, 0x00, 0xff});
    ASSERT_TRUE(database_.executeUpdate("INSERT INTO t (Name, amount, price, picture) VALUES (?,?,?,?)",
                                        {"it's \"quoted\"", std::int64_t{1} << 40, 19.5, picture}));
    ASSERT_TRUE(database_.executeUpdate("INSERT INTO t (Name) VALUES (?)", {nullptr}));

    const auto found = rows("SELECT * FROM t ORDER BY id");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]["Name"], "it's \"quoted\"");
    EXPECT_EQ(found[0]["amount"].get<std::int64_t>(), std::int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(found[0]["price"].get<double>(), 19.5);
    EXPECT_EQ(found[0]["picture"], picture);
    EXPECT_EQ(found[1], (Dictionary{{"id", 2}}));  // NULL columns are absent

    const auto counted = rows("SELECT count(*) FROM t");
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0], (Dictionary{{"count(*)", 2}}));
}

TEST_F(DatabaseTest, CachedStatementIsNotSharedWithAResultSetStillOpen) {
    for (int id = 1; id <= 3; ++id) {
        ASSERT_TRUE(database_.executeUpdate("INSERT INTO t (id, Name) VALUES (?, ?)", {id, "n"}));
    }
    const std::string sql = "SELECT id FROM t WHERE id >= ? ORDER BY id";
    std::vector<std::int64_t> pairs;
    ResultSet outer = database_.executeQuery(sql, {1});
    while (outer.next()) {
        const std::int64_t id = integerForKey(outer.rowDictionary(), "id");
        // The same text again while the outer query is stepping.
        pairs.push_back(id * 10 + static_cast<std::int64_t>(rows(sql, {id}).size()));
    }
    EXPECT_EQ(pairs, (std::vector<std::int64_t>{13, 22, 31}));
    // Once closed, the cached statement serves again with fresh bindings.
    EXPECT_EQ(rows(sql, {3}).size(), 1u);
}

TEST_F(DatabaseTest, CachedStatementsOfOneLengthAndEndingAreToldApart) {
    ASSERT_TRUE(database_.executeUpdate("INSERT INTO t (id, Name) VALUES (1, 'tea')"));
    const std::string ending = " FROM t WHERE id = ? AND Name IS NOT NULL ORDER BY id ASC, Name ASC";
    for (int round = 0; round < 2; ++round) {
        for (const std::string word : {"'one'", "'two'"}) {
            const auto found = database_.executeQueryRows("SELECT " + word + " AS word" + ending, {1});
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0]["word"], word.substr(1, 3));
        }
    }
}

TEST_F(DatabaseTest, ArgumentsAreReadWhereTheyAreOnlyWhileTheStatementRunsWithinTheCall) {
    const std::string reply(100'000, 'r');
    ASSERT_TRUE(database_.executeUpdate("INSERT INTO t (id, Name) VALUES (?, ?)", {1, std::string(reply)}));
    const auto found = database_.executeQueryRows("SELECT Name FROM t WHERE Name = ?", {std::string(reply)});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["Name"], reply);

    // A result set is stepped after its arguments are gone: its statement keeps copies of them.
    ResultSet later = database_.executeQuery("SELECT id FROM t WHERE Name = ?", {std::string(reply)});
    ASSERT_TRUE(later.next());
    EXPECT_EQ(later.rowDictionary(), (Dictionary{{"id", 1}}));
}

TEST_F(DatabaseTest, ErrorsAreReportedWithCodeAndMessage) {
    EXPECT_FALSE(database_.executeUpdate("INSERT INTO missing (a) VALUES (?)", {1}));
    EXPECT_TRUE(database_.hadError());
    EXPECT_EQ(database_.lastErrorCode(), SQLITE_ERROR);
    EXPECT_THAT(database_.lastErrorMessage(), ::testing::HasSubstr("missing"));

    EXPECT_FALSE(database_.executeUpdate("INSERT INTO t (Name) VALUES (?)", {}));
    EXPECT_EQ(database_.lastErrorCode(), SQLITE_RANGE);

    ASSERT_TRUE(database_.executeUpdate("INSERT INTO t (id) VALUES (1)"));
    EXPECT_FALSE(database_.hadError());
    EXPECT_FALSE(database_.executeUpdate("INSERT INTO t (id) VALUES (1)"));
    EXPECT_EQ(database_.lastErrorCode() & 0xff, SQLITE_CONSTRAINT);

    database_.close();
    EXPECT_FALSE(database_.executeUpdate("INSERT INTO t (id) VALUES (2)"));
    EXPECT_TRUE(database_.hadError());
    EXPECT_FALSE(database_.executeQuery("SELECT * FROM t").next());
}

TEST_F(DatabaseTest, ConnectionsOnOneFileRunInWalModeAndSeeEachOthersWrites) {
    EXPECT_EQ(rows("PRAGMA journal_mode")[0]["journal_mode"], "wal");
    EXPECT_EQ(rows("PRAGMA synchronous")[0]["synchronous"], 1) << "NORMAL: no sync at each commit";
    Database second(database_.path());
    ASSERT_TRUE(second.open());
    ASSERT_TRUE(database_.executeUpdate("INSERT INTO t (id) VALUES (1)"));

    ResultSet reading = second.executeQuery("SELECT id FROM t");
    ASSERT_TRUE(reading.next());
    // A reader with an open result set does not block a writer on the other connection.
    EXPECT_TRUE(database_.executeUpdate("INSERT INTO t (id) VALUES (2)"));
    reading.close();
    ResultSet counting = second.executeQuery("SELECT count(*) FROM t");
    ASSERT_TRUE(counting.next());
    EXPECT_EQ(integerForKey(counting.rowDictionary(), "count(*)"), 2);
}

TEST_F(DatabaseTest, ResultSetOutlivesTheClosedDatabase) {
    ASSERT_TRUE(database_.executeUpdate("INSERT INTO t (id) VALUES (1), (2)"));
    ResultSet results = database_.executeQuery("SELECT id FROM t ORDER BY id");
    database_.close();
    EXPECT_FALSE(database_.isOpen());
    ASSERT_TRUE(results.next());
    ASSERT_TRUE(results.next());
    EXPECT_EQ(integerForKey(results.rowDictionary(), "id"), 2);
    EXPECT_FALSE(results.next());
}

// A healthy file of 200 rows, then damaged as `damage` says; answers the damaged bytes.
std::string writeDamagedFile(const std::string& path,
                             const std::function<std::string(const std::string& healthy)>& damage) {
    {
        Database healthy(path);
        EXPECT_TRUE(healthy.open());
        EXPECT_TRUE(healthy.executeUpdate("CREATE TABLE message (id integer primary key, body text)"));
        EXPECT_TRUE(healthy.executeUpdate("BEGIN"));
        for (int i = 0; i < 200; ++i) {
            EXPECT_TRUE(
                healthy.executeUpdate("INSERT INTO message (body) VALUES (?)", {std::string(100, 'm')}));
        }
        EXPECT_TRUE(healthy.executeUpdate("COMMIT"));
    }
    const std::string damaged = damage(*FileManager::defaultManager().readFile(path));
    EXPECT_TRUE(FileManager::defaultManager().writeAtomically(path, damaged));
    return damaged;
}

// Opening the file finds a fresh database that takes writes; the damaged one is kept beside it as it was.
void expectSetAsideForAFreshFile(const testing::TempFolder& folder, const std::string& path,
                                 const std::string& damaged) {
    Database database(path);
    ASSERT_TRUE(database.open());
    EXPECT_TRUE(database.executeUpdate("CREATE TABLE message (id integer primary key, body text)"));
    EXPECT_TRUE(database.executeUpdate("INSERT INTO message (body) VALUES ('kept')"));
    const auto aside = filesStartingWith(folder, "model.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileManager::defaultManager().readFile(aside[0]), damaged);
    EXPECT_TRUE(filesStartingWith(folder, "model.sqlite-damage-noted").empty());
}

// A file that is not a database shows as soon as a connection is set up: set aside at once.
TEST(DamagedDatabaseTest, AFileThatIsNotADatabaseIsMovedAsideAtItsFirstOpen) {
    testing::TempFolder folder;
    startAnotherRun(folder);
    const std::string path = folder.file("model.sqlite");
    const std::string damaged =
        writeDamagedFile(path, [](const std::string&) { return std::string(8192, 'x'); });
    startAnotherRun(folder);

    expectSetAsideForAFreshFile(folder, path, damaged);
}

// Torn pages past the first are not read at start; the statement that meets them notes the damage, and
// the next run checks the file and sets it aside before any connection uses it.
TEST(DamagedDatabaseTest, DamageAStatementMeetsIsSetAsideAtTheNextRun) {
    testing::TempFolder folder;
    startAnotherRun(folder);
    const std::string path = folder.file("model.sqlite");
    const std::string damaged = writeDamagedFile(path, [](const std::string& healthy) {
        return healthy.substr(0, 4096) + std::string(healthy.size() - 4096, '\xEE');
    });
    startAnotherRun(folder);
    {
        Database database(path);
        ASSERT_TRUE(database.open());
        EXPECT_TRUE(filesStartingWith(folder, "model.sqlite.damaged-").empty());
        ResultSet rows = database.executeQuery("SELECT body FROM message");
        while (rows.next()) {
        }
        EXPECT_TRUE(database.hadError());
        EXPECT_FALSE(database.executeUpdate("INSERT INTO message (body) VALUES ('lost')"));
        // Still in use by this run: noted only.
        EXPECT_TRUE(filesStartingWith(folder, "model.sqlite.damaged-").empty());
        EXPECT_EQ(filesStartingWith(folder, "model.sqlite-damage-noted").size(), 1u);
    }
    startAnotherRun(folder);
    expectSetAsideForAFreshFile(folder, path, damaged);
}

// Overwrites the file's bytes from `offset` on with garbage, in place: connections that have the file
// open read the garbage.
void damageInPlace(const std::string& path, off_t offset) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    const std::string garbage(static_cast<std::size_t>(info.st_size - offset), '\xEE');
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(::pwrite(descriptor, garbage.data(), garbage.size(), offset),
              static_cast<ssize_t>(garbage.size()));
    ::close(descriptor);
}

// Once the disk failed a read of a connection (EIO), the system's error stays kept with its files; what
// a later statement of that connection meets is judged by what happened at that statement all the same:
// damage is noted for the next run, which sets the file aside, and another read the disk fails is not.
TEST(DamagedDatabaseTest, AFailureAfterAReadTheDiskFailedIsJudgedByWhatHappenedAtItsStatement) {
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damage met later" : "another read the disk fails");
        testing::TempFolder folder;
        startAnotherRun(folder);
        const std::string path = folder.file("model.sqlite");
        writeDamagedFile(path, [](const std::string& healthy) { return healthy; });
        startAnotherRun(folder);
        testing::FaultyVfs vfs;
        Database store(path);
        ASSERT_TRUE(store.open());
        vfs.failAt(testing::FaultyVfs::Fault::failedDiskRead, 1);
        store.executeQueryRows("SELECT body FROM message");
        ASSERT_TRUE(vfs.struck());
        ASSERT_TRUE(store.hadError());
        if (damaged) {
            damageInPlace(path, 4096);  // every page of the table, past the schema's
        } else {
            store.executeQueryRows("SELECT 1");  // the fault below then meets the table's read
            vfs.failAt(testing::FaultyVfs::Fault::failedDiskRead, 1);
        }
        store.executeQueryRows("SELECT body FROM message");
        EXPECT_TRUE(store.hadError());
        EXPECT_EQ(store.lastErrorIsDamage(), damaged);
        EXPECT_EQ(isDamageNoted(path), damaged);
    }
}

// Damage in the pages of one table (the reply cache, rewritten all the time, sits at the end of the
// file) loses that table only: the next run keeps every table that still reads whole, with its rows and
// indexes, and logs what it lost.
TEST(DamagedDatabaseTest, TablesThatStillReadAreKeptWhenTheFileIsSetAside) {
    testing::TempFolder folder;
    startAnotherRun(folder);
    const std::string path = folder.file("model.sqlite");
    {
        Database healthy(path);
        ASSERT_TRUE(healthy.open());
        for (const char* sql :
             {"CREATE TABLE cart (id integer primary key, json text, amount int)",
              "CREATE INDEX cart_by_amount ON cart(amount)",
              "CREATE TABLE \"favourite \"\"items\"\"\" (id integer primary key autoincrement, body blob)",
              "INSERT INTO cart (json, amount) VALUES ('{\"name\":\"tea\"}', 2)",
              "INSERT INTO \"favourite \"\"items\"\"\" (body) VALUES (x'00ff'), (NULL)",
              "CREATE TABLE cache (id integer primary key, json text)", "BEGIN"}) {
            ASSERT_TRUE(healthy.executeUpdate(sql)) << sql;
        }
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(
                healthy.executeUpdate("INSERT INTO cache (json) VALUES (?)", {std::string(500, 'c')}));
        }
        ASSERT_TRUE(healthy.executeUpdate("COMMIT"));
    }
    const std::string healthyBytes = *FileManager::defaultManager().readFile(path);
    const std::string damaged =
        healthyBytes.substr(0, healthyBytes.size() - 8192) + std::string(8192, '\xEE');
    ASSERT_TRUE(FileManager::defaultManager().writeAtomically(path, damaged));
    startAnotherRun(folder);
    {
        Database run(path);
        ASSERT_TRUE(run.open());
        ResultSet rows = run.executeQuery("SELECT json FROM cache");
        while (rows.next()) {
        }
        ASSERT_TRUE(run.hadError());  // noted for the next run
    }
    startAnotherRun(folder);

    ::testing::internal::CaptureStderr();
    Database database(path);
    ASSERT_TRUE(database.open());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("kept from the damaged copy: cart, favourite \"items\"; lost: cache"),
              std::string::npos)
        << log;
    ResultSet cart =
        database.executeQuery("SELECT json, amount FROM cart INDEXED BY cart_by_amount WHERE amount = 2");
    ASSERT_TRUE(cart.next());
    EXPECT_EQ(cart.rowDictionary(), (Dictionary{{"json", "{\"name\":\"tea\"}"}, {"amount", 2}}));
    cart.close();
    ResultSet favourites = database.executeQuery(
        "SELECT count(*) AS n, max(length(body)) AS longest FROM \"favourite \"\"items\"\"\"");
    ASSERT_TRUE(favourites.next());
    EXPECT_EQ(favourites.rowDictionary(), (Dictionary{{"n", 2}, {"longest", 2}}));
    favourites.close();
    // The lost table is made anew by whoever needs it; the next favourite does not reuse an id.
    EXPECT_TRUE(database.executeUpdate("CREATE TABLE cache (id integer primary key, json text)"));
    EXPECT_TRUE(database.executeUpdate("INSERT INTO \"favourite \"\"items\"\"\" (body) VALUES (NULL)"));
    EXPECT_EQ(database.lastInsertRowId(), 3);
    const auto aside = filesStartingWith(folder, "model.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileManager::defaultManager().readFile(aside[0]), damaged);  // only read
}

TEST(DamagedDatabaseTest, AFolderWhereTheFileShouldBeIsMovedAsideAndAFreshFileCreated) {
    testing::TempFolder folder;
    ASSERT_TRUE(FileManager::defaultManager().createDirectory(folder.file("model.sqlite/inside")));
    Database database(folder.file("model.sqlite"));
    ASSERT_TRUE(database.open());
    EXPECT_TRUE(database.executeUpdate("CREATE TABLE t (id integer)"));
    const auto aside = filesStartingWith(folder, "model.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(FileManager::defaultManager().isDirectory(aside[0] + "/inside"));
}

TEST(DamagedDatabaseTest, ASoundFileIsKeptAndANewOneIsTheOwnersOnly) {
    testing::TempFolder folder;
    {
        Database first(folder.file("model.sqlite"));
        ASSERT_TRUE(first.open());
        ASSERT_TRUE(first.executeUpdate("CREATE TABLE t (id integer)"));
    }
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("model.sqlite").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    Database again(folder.file("model.sqlite"));
    ASSERT_TRUE(again.open());
    EXPECT_TRUE(again.executeUpdate("INSERT INTO t (id) VALUES (1)"));
    EXPECT_TRUE(filesStartingWith(folder, "model.sqlite.damaged-").empty());
}

}  // namespace
}  // namespace vorn::platform
