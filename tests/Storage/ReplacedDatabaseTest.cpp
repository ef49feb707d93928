#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Storage/Database.h"
#include "Platform/Storage/ReplacedDatabase.h"
#include "tests/Storage/DatabaseFolder.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

using testing::exitStatusOfChild;
using testing::filesStartingWith;
using testing::startAnotherRun;
using testing::TempFolder;

constexpr int kKilled = 42;

// A database that cannot serve as it stands, with what a replacement must keep in each of its files:
// the cart in the main file; the favourites only in its write-ahead log (committed since the last
// checkpoint); the reply cache in the last pages of the main file, which are damaged; and a pipe where
// its shared-memory file should be.
void writeFileWithEveryKindOfTable(const TempFolder& folder, const std::string& path) {
    const FileManager& files = FileManager::defaultManager();
    {
        Database database(path);
        ASSERT_TRUE(database.open());
        for (const char* sql :
             {"PRAGMA wal_autocheckpoint=0", "CREATE TABLE cart (id integer primary key, json text)",
              "INSERT INTO cart (json) VALUES ('tea'), ('cups')",
              "CREATE TABLE cache (id integer primary key, json text)", "BEGIN"}) {
            ASSERT_TRUE(database.executeUpdate(sql)) << sql;
        }
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(
                database.executeUpdate("INSERT INTO cache (json) VALUES (?)", {std::string(500, 'c')}));
        }
        for (const char* sql : {"COMMIT", "PRAGMA wal_checkpoint(TRUNCATE)",
                                "CREATE TABLE favourite (id integer primary key, body text)",
                                "INSERT INTO favourite (body) VALUES ('teapot')"}) {
            ASSERT_TRUE(database.executeUpdate(sql)) << sql;
        }
        // The files as a kill would leave them, before this connection checkpoints the log at its close.
        ASSERT_TRUE(files.copyItem(path, folder.file("main")));
        ASSERT_TRUE(files.copyItem(path + "-wal", folder.file("log")));
    }
    const std::string main = *files.readFile(folder.file("main"));
    ASSERT_TRUE(files.writeAtomically(path, main.substr(0, main.size() - 8192) + std::string(8192, '\xEE')));
    ASSERT_TRUE(files.moveItem(folder.file("log"), path + "-wal"));
    ASSERT_TRUE(files.removeItem(folder.file("main")));
    ASSERT_EQ(::mkfifo((path + "-shm").c_str(), 0600), 0);
}

// The first column of every row the query yields, as text.
std::vector<std::string> textsOf(Database& database, const std::string& sql) {
    std::vector<std::string> texts;
    for (const Dictionary& row : database.executeQueryRows(sql)) {
        texts.push_back(row.begin()->get<std::string>());
    }
    return texts;
}

bool isPipe(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A run killed at any step of the replacement leaves it for the next run to finish from the copy set
// aside: every table that reads whole is kept, whichever file of the copy holds it.
TEST(ReplacedDatabaseTest, AKillAtAnyStepOfTheReplacementLosesNoTableThatReads) {
    for (const char* step : {"replacement noted", "file set aside", "companions set aside", "table copied",
                             "fresh file built", "fresh file in place"}) {
        SCOPED_TRACE(step);
        TempFolder folder;
        startAnotherRun(folder);
        const std::string path = folder.file("model.sqlite");
        writeFileWithEveryKindOfTable(folder, path);
        const std::string damaged = *FileManager::defaultManager().readFile(path);

        const int status = exitStatusOfChild([&] {
            startAnotherRun(folder);
            observeReplacementSteps([&](std::string_view done) {
                if (done == step) {
                    ::_exit(kKilled);
                }
            });
            Database database(path);
            database.open();
            return 0;
        });
        ASSERT_EQ(status, kKilled) << "the step was never reached";

        startAnotherRun(folder);
        Database database(path);
        ASSERT_TRUE(database.open());
        EXPECT_EQ(textsOf(database, "SELECT json FROM cart ORDER BY id"),
                  (std::vector<std::string>{"tea", "cups"}));
        EXPECT_EQ(textsOf(database, "SELECT body FROM favourite"), std::vector<std::string>{"teapot"});
        EXPECT_EQ(textsOf(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                  (std::vector<std::string>{"cart", "favourite"}));
        EXPECT_TRUE(database.executeUpdate("INSERT INTO cart (json) VALUES ('saved')"));

        // The copy as it was found, its log beside it and the pipe under a name SQLite never opens.
        std::vector<std::string> copies;
        for (const std::string& file : filesStartingWith(folder, "model.sqlite.damaged-")) {
            if (file.find("-", folder.file("model.sqlite.damaged-").size()) == std::string::npos) {
                copies.push_back(file);
            }
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(FileManager::defaultManager().readFile(copies[0]), damaged);
        EXPECT_TRUE(FileManager::defaultManager().fileExists(copies[0] + "-wal"));
        EXPECT_TRUE(isPipe(copies[0] + "-shm.not-a-file"));
        EXPECT_FALSE(isPipe(path + "-shm"));
        EXPECT_TRUE(filesStartingWith(folder, "model.sqlite.replacement").empty());
        EXPECT_TRUE(filesStartingWith(folder, "model.sqlite-damage-noted").empty());
    }
}

}  // namespace
}  // namespace vorn::platform
