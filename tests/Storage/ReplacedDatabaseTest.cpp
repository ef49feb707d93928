#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>

#include "Platform/Foundation/FileFaults.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/WriteRetry.h"
#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/Storage/Database.h"
#include "Platform/Storage/ReplacedDatabase.h"
#include "Platform/Storage/SqliteHandles.h"
#include "tests/Storage/DatabaseFolder.h"
#include "tests/Storage/FaultyVfs.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

using testing::exitStatusOfChild;
using testing::FaultyVfs;
using testing::filesStartingWith;
using testing::startAnotherRun;
using testing::TempFolder;

constexpr int kKilled = 42;

// What makes the file of `writeFileWithEveryKindOfTable` need a replacement at its next first open.
enum class Flaw {
    pipeAtSharedMemory,  // a pipe where its shared-memory file should be: it cannot serve as it stands
    damageNoted,         // the note a statement that met the damaged pages left: the check confirms it
};

// A database that cannot serve as it stands, with what a replacement must keep in each of its files:
// the cart in the main file, one line of it only in its write-ahead log (committed since the last
// checkpoint); the favourites only in that log; the reply cache in the last pages of the main file,
// which are damaged; and the `flaw`. `moreRows` lines of 200 bytes are added to the cart and favourites.
void writeFileWithEveryKindOfTable(const TempFolder& folder, const std::string& path, int moreRows = 0,
                                   Flaw flaw = Flaw::pipeAtSharedMemory) {
    const FileManager& files = FileManager::defaultManager();
    {
        Database database(path);
        ASSERT_TRUE(database.open());
        const auto addRows = [&](const char* sql) {
            for (int i = 0; i < moreRows; ++i) {
                ASSERT_TRUE(database.executeUpdate(sql, {std::string(200, 'r')}));
            }
        };
        for (const char* sql :
             {"PRAGMA wal_autocheckpoint=0", "CREATE TABLE cart (id integer primary key, json text)",
              "INSERT INTO cart (json) VALUES ('tea'), ('cups')"}) {
            ASSERT_TRUE(database.executeUpdate(sql)) << sql;
        }
        addRows("INSERT INTO cart (json) VALUES (?)");
        for (const char* sql : {"CREATE TABLE cache (id integer primary key, json text)", "BEGIN"}) {
            ASSERT_TRUE(database.executeUpdate(sql)) << sql;
        }
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(
                database.executeUpdate("INSERT INTO cache (json) VALUES (?)", {std::string(500, 'c')}));
        }
        for (const char* sql :
             {"COMMIT", "PRAGMA wal_checkpoint(TRUNCATE)", "INSERT INTO cart (json) VALUES ('pot')",
              "CREATE TABLE favourite (id integer primary key, body text)",
              "INSERT INTO favourite (body) VALUES ('teapot')"}) {
            ASSERT_TRUE(database.executeUpdate(sql)) << sql;
        }
        addRows("INSERT INTO favourite (body) VALUES (?)");
        // The files as a kill would leave them, before this connection checkpoints the log at its close.
        ASSERT_TRUE(files.copyItem(path, folder.file("main")));
        ASSERT_TRUE(files.copyItem(path + "-wal", folder.file("log")));
    }
    const std::string main = *files.readFile(folder.file("main"));
    ASSERT_TRUE(files.writeAtomically(path, main.substr(0, main.size() - 8192) + std::string(8192, '\xEE')));
    ASSERT_TRUE(files.moveItem(folder.file("log"), path + "-wal"));
    ASSERT_TRUE(files.removeItem(folder.file("main")));
    if (flaw == Flaw::pipeAtSharedMemory) {
        ASSERT_EQ(::mkfifo((path + "-shm").c_str(), 0600), 0);
    } else {
        ASSERT_TRUE(files.writeAtomically(damageNoteOf(path), "database disk image is malformed"));
    }
}

// The first column of every row the query yields, as text.
std::vector<std::string> textsOf(Database& database, const std::string& sql) {
    std::vector<std::string> texts;
    for (const Dictionary& row : database.executeQueryRows(sql)) {
        texts.push_back(row.begin()->get<std::string>());
    }
    return texts;
}

// The count of rows the query answers.
std::int64_t countOf(Database& database, const std::string& sql) {
    const auto rows = database.executeQueryRows(sql);
    return rows.empty() ? -1 : rows[0].begin()->get<std::int64_t>();
}

// Every table of `writeFileWithEveryKindOfTable` that reads, with each of its rows.
void expectEveryTableThatReads(Database& database, int moreRows) {
    EXPECT_EQ(countOf(database, "SELECT count(*) FROM cart"), 3 + moreRows);
    EXPECT_EQ(countOf(database, "SELECT count(*) FROM favourite"), 1 + moreRows);
    EXPECT_EQ(textsOf(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{"cart", "favourite"}));
}

bool isPipe(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

bool isLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The copy a replacement set aside (not its companions).
std::vector<std::string> copiesIn(const TempFolder& folder) {
    std::vector<std::string> copies;
    for (const std::string& file : filesStartingWith(folder, "model.sqlite.damaged-")) {
        if (file.find("-", folder.file("model.sqlite.damaged-").size()) == std::string::npos) {
            copies.push_back(file);
        }
    }
    return copies;
}

// A run that begins the replacement of the file and is killed once `step` of it is done.
void killAtStep(const TempFolder& folder, const std::string& path, std::string_view step) {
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

        killAtStep(folder, path, step);

        startAnotherRun(folder);
        Database database(path);
        ASSERT_TRUE(database.open());
        EXPECT_EQ(textsOf(database, "SELECT json FROM cart ORDER BY id"),
                  (std::vector<std::string>{"tea", "cups", "pot"}));
        EXPECT_EQ(textsOf(database, "SELECT body FROM favourite"), std::vector<std::string>{"teapot"});
        EXPECT_EQ(textsOf(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                  (std::vector<std::string>{"cart", "favourite"}));
        EXPECT_TRUE(database.executeUpdate("INSERT INTO cart (json) VALUES ('saved')"));

        // The copy as it was found, its log beside it and the pipe under a name SQLite never opens.
        const std::vector<std::string> copies = copiesIn(folder);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(FileManager::defaultManager().readFile(copies[0]), damaged);
        EXPECT_TRUE(FileManager::defaultManager().fileExists(copies[0] + "-wal"));
        EXPECT_TRUE(isPipe(copies[0] + "-shm.not-a-file"));
        EXPECT_FALSE(isPipe(path + "-shm"));
        EXPECT_TRUE(filesStartingWith(folder, "model.sqlite.replacement").empty());
        EXPECT_TRUE(filesStartingWith(folder, "model.sqlite-damage-noted").empty());
    }
}

// The largest file this process may write is `bytes`: a write past it fails as on a full disk.
void limitFilesTo(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

// A disk that fills while the fresh file is built (a file-size limit here, met at several points), a
// fresh file whose rows do not count up to the copy's, or a fresh file that cannot be moved into place
// stops the replacement: nothing of the fresh file is used, and the file is put back in place as it was
// (the pipe at its shared memory's name staying aside) with its damage noted, the run reading its tables
// (where the limit leaves room for its shared memory; the run never goes without its database). The
// next start with room keeps every row, the favourites only in the file's log among them.
TEST(ReplacedDatabaseTest, AReplacementThatCannotBeFinishedPutsTheFileBackForTheRun) {
    constexpr int kMoreRows = 200;
    const struct {
        const char* where;
        std::function<void(const std::string& path)> fail;  // in the run, before its first open
        bool opensInTheRun = true;
    } cases[] = {
        {"the copy's shared memory", [](const std::string&) { limitFilesTo(16 * 1024); }, false},
        {"the cart's commit",
         [](const std::string&) {
             limitFilesTo(40 * 1024);
         }},
        {"the favourites' commit",
         [](const std::string&) {
             limitFilesTo(80 * 1024);
         }},
        {"a row gone from the fresh file",
         [](const std::string& path) {
             // After each table: the run's replacement counts the rows before it uses the file.
             observeReplacementSteps([fresh = path + ".replacement"](std::string_view step) {
                 sqlite3* raw = nullptr;
                 if (step == "table copied" &&
                     sqlite3_open_v2(fresh.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
                     sqlite3_exec(raw, "DELETE FROM cart WHERE id = 1", nullptr, nullptr, nullptr);
                 }
                 sqlite3_close_v2(raw);
             });
         }},
        {"the rename into place",
         [](const std::string& path) {
             injectFileFault(FileOperation::Rename, path + ".replacement", EIO);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TempFolder folder;
        startAnotherRun(folder);
        const std::string path = folder.file("model.sqlite");
        writeFileWithEveryKindOfTable(folder, path, kMoreRows);
        const std::string damaged = *FileManager::defaultManager().readFile(path);

        const int status = exitStatusOfChild([&] {
            startAnotherRun(folder);
            c.fail(path);
            ::testing::internal::CaptureStderr();
            Database database(path);
            const bool opened = database.open();
            const bool asFound = FileManager::defaultManager().readFile(path) == damaged;
            const bool reads = countOf(database, "SELECT count(*) FROM cart") == 3 + kMoreRows;
            Database later(path);  // as each table accessor opens its own
            const bool openedLater = later.open();
            const std::string log = ::testing::internal::GetCapturedStderr();
            const bool said = log.find("in place again as it was") != std::string::npos &&
                              log.find("cannot be used this run") == std::string::npos;
            if (!c.opensInTheRun) {
                return opened ? 1 : !asFound ? 2 : said ? 0 : 5;
            }
            return !opened ? 1 : !asFound ? 2 : !reads ? 3 : !openedLater ? 4 : said ? 0 : 5;
        });
        clearFileFaults();
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(filesStartingWith(folder, "model.sqlite.replacement").empty());
        EXPECT_EQ(filesStartingWith(folder, "model.sqlite-damage-noted").size(), 1u);
        EXPECT_TRUE(copiesIn(folder).empty());

        startAnotherRun(folder);
        Database database(path);
        ASSERT_TRUE(database.open());
        expectEveryTableThatReads(database, kMoreRows);
        EXPECT_TRUE(filesStartingWith(folder, "model.sqlite-damage-noted").empty());
    }
}

// The files of `writeFileWithEveryKindOfTable` with its damage noted, made once and placed in each
// folder a case asks for.
class DamageNotedFiles {
  public:
    DamageNotedFiles() {
        startAnotherRun(made_);
        writeFileWithEveryKindOfTable(made_, made_.file("model.sqlite"), 0, Flaw::damageNoted);
    }
    // Places the files in the folder; answers the database's path there.
    std::string placeIn(const TempFolder& folder) const {
        const FileManager& files = FileManager::defaultManager();
        for (const char* name : {"model.sqlite", "model.sqlite-wal", "model.sqlite-damage-noted"}) {
            EXPECT_TRUE(files.copyItem(made_.file(name), folder.file(name))) << name;
        }
        return folder.file("model.sqlite");
    }
    std::optional<std::string> file() const {
        return FileManager::defaultManager().readFile(made_.file("model.sqlite"));
    }
    std::optional<std::string> log() const {
        return FileManager::defaultManager().readFile(made_.file("model.sqlite-wal"));
    }

  private:
    TempFolder made_;
};

// One read that fails, or answers wrong bytes, or that the disk fails (EIO, which SQLite reports as
// damage), at any point of the first open that checks a file with its damage noted and replaces it (the
// last check of the copy among them): the run keeps its database, replaced or put back as it was, and no
// table that reads is given up for it. Each is kept, at once or by the next start, and a copy set aside
// in that run is, byte for byte, the file and the log the start found (a file put back serves the run).
TEST(ReplacedDatabaseTest, OneFaultyReadWhileTheFileIsCheckedAndReplacedLosesNoTableThatReads) {
    const DamageNotedFiles damaged;
    int reads = 0;
    {
        TempFolder folder;
        const std::string path = damaged.placeIn(folder);
        FaultyVfs vfs;
        startAnotherRun(folder);
        Database database(path);
        ASSERT_TRUE(database.open());
        reads = vfs.reads();
    }
    ASSERT_GT(reads, 10);
    struct Case {
        FaultyVfs::Fault fault;
        int read;  // 0: none
    };
    // Each read once, the two faults taking turns: a start costs a few syncs of the disk.
    std::vector<Case> cases{{FaultyVfs::Fault::none, 0}};
    for (int read = 1; read <= reads; ++read) {
        cases.push_back({read % 2 == 1 ? FaultyVfs::Fault::failedRead : FaultyVfs::Fault::wrongBytes, read});
        cases.push_back({FaultyVfs::Fault::failedDiskRead, read});
    }
    const FileManager& files = FileManager::defaultManager();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.fault == FaultyVfs::Fault::wrongBytes       ? "wrong bytes at read "
                      : c.fault == FaultyVfs::Fault::failedDiskRead ? "read the disk failed "
                                                                    : "failed read ") +
                     std::to_string(c.read));
        TempFolder folder;
        const std::string path = damaged.placeIn(folder);
        {
            FaultyVfs vfs;
            vfs.failAt(c.fault, c.read);
            startAnotherRun(folder);
            Database database(path);
            const bool opened = database.open();
            ASSERT_EQ(vfs.struck(), c.read != 0);
            vfs.failAt(FaultyVfs::Fault::none, 0);
            ASSERT_TRUE(opened) << "the run is left without its database";
            EXPECT_EQ(textsOf(database, "SELECT json FROM cart ORDER BY id"),
                      (std::vector<std::string>{"tea", "cups", "pot"}));
        }
        // A file put back served the run, which folded its log into it at the end.
        const bool putBack = copiesIn(folder).empty();
        startAnotherRun(folder);
        Database database(path);
        ASSERT_TRUE(database.open());
        expectEveryTableThatReads(database, 0);
        const std::vector<std::string> copies = copiesIn(folder);
        ASSERT_EQ(copies.size(), 1u);
        if (!putBack) {
            EXPECT_TRUE(files.readFile(copies[0]) == damaged.file())
                << "the copy differs from the file found";
            EXPECT_TRUE(files.readFile(copies[0] + "-wal") == damaged.log())
                << "its log differs from the one found";
        }
    }
}

// The disk fails reads once the file is set aside, as its tables are copied back (every read from then
// on, or the first alone): the copy stops, and the file goes back in place as it was found, its damage
// noted again. The run goes on with it, its tables read and written, and tries no copy again; the next
// start repairs it, with what the run wrote. No table is given up for the disk's failure.
TEST(ReplacedDatabaseTest, ACopyOfTheTablesThatMeetsAnIoErrorPutsTheFileBack) {
    for (const bool lasting : {true, false}) {
        SCOPED_TRACE(lasting ? "every read fails" : "one read fails");
        const DamageNotedFiles damaged;
        TempFolder folder;
        const std::string path = damaged.placeIn(folder);
        const FileManager& files = FileManager::defaultManager();
        {
            FaultyVfs vfs;
            startAnotherRun(folder);
            int setAside = 0;
            observeReplacementSteps([&vfs, &setAside, lasting](std::string_view step) {
                if (step == "file set aside") {
                    ++setAside;
                    vfs.failAt(FaultyVfs::Fault::failedDiskRead, 1, lasting);
                }
            });
            Database database(path);
            // While every read fails, the file in place cannot be opened either: the next open tries it.
            EXPECT_EQ(database.open(), !lasting);
            EXPECT_TRUE(vfs.struck());
            vfs.failAt(FaultyVfs::Fault::none, 0);
            ASSERT_TRUE(database.open());
            EXPECT_TRUE(files.readFile(path) == damaged.file()) << "the file is not back as it was found";
            EXPECT_TRUE(files.readFile(path + "-wal") == damaged.log()) << "its log is not back";
            EXPECT_TRUE(copiesIn(folder).empty());
            EXPECT_TRUE(isDamageNoted(path));
            EXPECT_EQ(textsOf(database, "SELECT json FROM cart ORDER BY id"),
                      (std::vector<std::string>{"tea", "cups", "pot"}));
            EXPECT_TRUE(database.executeUpdate("INSERT INTO cart (json) VALUES ('run')"));
            Database later(path);  // as each store opens its own
            ASSERT_TRUE(later.open());
            EXPECT_EQ(setAside, 1) << "a file put back is repaired at the next start, not in this run";
            observeReplacementSteps({});
        }

        startAnotherRun(folder);
        Database database(path);
        ASSERT_TRUE(database.open());
        EXPECT_EQ(textsOf(database, "SELECT json FROM cart ORDER BY id"),
                  (std::vector<std::string>{"tea", "cups", "pot", "run"}));
        EXPECT_EQ(copiesIn(folder).size(), 1u);
        EXPECT_FALSE(isDamageNoted(path));
    }
}

// One open, write or sync the system fails at any point of the replacement of a file with its damage
// noted (the copy set aside and its companions, the fresh file and its journal), as well as one open or
// read the disk fails while a replacement a killed run left unfinished is made again: the run keeps its
// database, replaced or put back as it was, its tables read and written; the next start has every table
// that reads, with what the run wrote, and nothing noted.
TEST(ReplacedDatabaseTest, OneFailureOfTheSystemAnywhereInTheReplacementKeepsTheRunItsDatabase) {
    using Fault = FaultyVfs::Fault;
    const DamageNotedFiles damaged;
    TempFolder unfinished;  // the files of a run killed once it set the file and its companions aside
    killAtStep(unfinished, damaged.placeIn(unfinished), "companions set aside");
    const auto placeLeftUnfinished = [&](const TempFolder& folder) {
        for (const std::string& file : filesStartingWith(unfinished, "model.sqlite")) {
            const std::string name = file.substr(unfinished.path().size() + 1);
            EXPECT_TRUE(FileManager::defaultManager().copyItem(file, folder.file(name))) << name;
        }
        return folder.file("model.sqlite");
    };
    const struct {
        const char* what;
        Fault fault;
        bool leftUnfinished;
    } kinds[] = {
        {"open", Fault::failedOpen, false},
        {"write", Fault::failedWrite, false},
        {"sync", Fault::failedSync, false},
        {"unfinished: open", Fault::failedOpen, true},
        {"unfinished: read", Fault::failedDiskRead, true},
    };
    for (const auto& kind : kinds) {
        int count = 0;
        {
            TempFolder folder;
            const std::string path =
                kind.leftUnfinished ? placeLeftUnfinished(folder) : damaged.placeIn(folder);
            startAnotherRun(folder);
            FaultyVfs vfs;
            vfs.failAt(Fault::none, 0);
            Database database(path);
            ASSERT_TRUE(database.open());
            count = kind.fault == Fault::failedOpen    ? vfs.opens()
                    : kind.fault == Fault::failedWrite ? vfs.writes()
                    : kind.fault == Fault::failedSync  ? vfs.syncs()
                                                       : vfs.reads();
        }
        ASSERT_GT(count, 2) << kind.what;
        for (int at = 1; at <= count; ++at) {
            SCOPED_TRACE(std::string(kind.what) + " " + std::to_string(at));
            TempFolder folder;
            const std::string path =
                kind.leftUnfinished ? placeLeftUnfinished(folder) : damaged.placeIn(folder);
            startAnotherRun(folder);
            {
                ::testing::internal::CaptureStderr();
                FaultyVfs vfs;
                vfs.failAt(kind.fault, at);
                Database database(path);
                const bool opened = database.open();
                EXPECT_TRUE(vfs.struck());
                vfs.failAt(Fault::none, 0);
                const std::string log = ::testing::internal::GetCapturedStderr();
                ASSERT_TRUE(opened) << log;
                EXPECT_EQ(log.find("cannot be used this run"), std::string::npos) << log;
                EXPECT_EQ(textsOf(database, "SELECT json FROM cart ORDER BY id"),
                          (std::vector<std::string>{"tea", "cups", "pot"}));
                EXPECT_TRUE(database.executeUpdate("INSERT INTO cart (json) VALUES ('run')"));
            }
            startAnotherRun(folder);
            Database database(path);
            ASSERT_TRUE(database.open());
            EXPECT_EQ(textsOf(database, "SELECT json FROM cart ORDER BY id"),
                      (std::vector<std::string>{"tea", "cups", "pot", "run"}));
            EXPECT_EQ(textsOf(database, "SELECT body FROM favourite"), std::vector<std::string>{"teapot"});
            EXPECT_FALSE(isDamageNoted(path));
        }
    }
}

// A kill while the copy is read leaves beside it the empty log and the shared-memory file the reading
// made; the replacement the next start finishes removes them, and keeps every table that reads.
TEST(ReplacedDatabaseTest, TheEmptyLogAKilledReadingLeftBesideTheCopyGoesOnceTheReplacementIsDone) {
    TempFolder folder;
    startAnotherRun(folder);
    const std::string path = folder.file("model.sqlite");
    {
        Database database(path);
        ASSERT_TRUE(database.open());
        for (const char* sql : {"CREATE TABLE cart (id integer primary key, json text)",
                                "INSERT INTO cart (json) VALUES ('tea')",
                                "CREATE TABLE cache (id integer primary key, json text)"}) {
            ASSERT_TRUE(database.executeUpdate(sql)) << sql;
        }
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(
                database.executeUpdate("INSERT INTO cache (json) VALUES (?)", {std::string(500, 'c')}));
        }
    }
    const FileManager& files = FileManager::defaultManager();
    const std::string sound = *files.readFile(path);
    ASSERT_TRUE(
        files.writeAtomically(path, sound.substr(0, sound.size() - 8192) + std::string(8192, '\xEE')));
    ASSERT_TRUE(files.writeAtomically(damageNoteOf(path), "database disk image is malformed"));
    killAtStep(folder, path, "table copied");
    const std::vector<std::string> copies = copiesIn(folder);
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_TRUE(files.fileExists(copies[0] + "-wal"));
    ASSERT_TRUE(files.fileExists(copies[0] + "-shm"));

    startAnotherRun(folder);
    Database database(path);
    ASSERT_TRUE(database.open());
    EXPECT_EQ(textsOf(database, "SELECT json FROM cart"), std::vector<std::string>{"tea"});
    EXPECT_FALSE(files.fileExists(copies[0] + "-wal"));
    EXPECT_FALSE(files.fileExists(copies[0] + "-shm"));
}

// A link at a name where SQLite opens a companion of the copy (planted while a replacement was left
// unfinished) is removed itself: the copy is read through its own files, every table that reads is
// kept, and the file the link led to is neither read into the copy nor changed.
TEST(ReplacedDatabaseTest, TheCopyIsNeverReadThroughALinkAtACompanionsName) {
    for (const char* suffix : kCompanionSuffixes) {
        SCOPED_TRACE(suffix);
        TempFolder folder;
        startAnotherRun(folder);
        const std::string path = folder.file("model.sqlite");
        writeFileWithEveryKindOfTable(folder, path);
        killAtStep(folder, path, "file set aside");
        const std::vector<std::string> copies = copiesIn(folder);
        ASSERT_EQ(copies.size(), 1u);
        const std::string elsewhere = folder.file("someone else's file");
        const std::string theirs(40000, 'z');
        ASSERT_TRUE(FileManager::defaultManager().writeAtomically(elsewhere, theirs));
        ASSERT_EQ(::symlink(elsewhere.c_str(), (copies[0] + suffix).c_str()), 0);

        startAnotherRun(folder);
        Database database(path);
        ASSERT_TRUE(database.open());
        expectEveryTableThatReads(database, 0);
        EXPECT_FALSE(isLink(copies[0] + suffix));
        EXPECT_EQ(FileManager::defaultManager().readFile(elsewhere), theirs);
    }
}

// Runs on a manual clock, whose pending tries go with the test, and with no file fault left over.
class DamageNoteTest : public ::testing::Test {
  protected:
    void SetUp() override { clock_ = &RunLoop::main().useManualClock(); }
    void TearDown() override {
        clearFileFaults();
        RunLoop::main().useSystemClock();
    }
    ManualClock& clock() { return *clock_; }

  private:
    ManualClock* clock_ = nullptr;
};

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// A run of `damaged` placed in the folder whose replacement is done but whose damage note cannot be
// removed (`removalFailures` times): the run adds a cart line and a favourite to the fresh file. Answers
// the run's log; `whileOpen` runs before the database closes.
std::string runWhoseNoteStays(const TempFolder& folder, const std::string& path, int removalFailures = 1,
                              const std::function<void()>& whileOpen = {}) {
    startAnotherRun(folder);
    injectFileFault(FileOperation::Remove, damageNoteOf(path), EIO, removalFailures);
    ::testing::internal::CaptureStderr();
    {
        Database database(path);
        EXPECT_TRUE(database.open());
        EXPECT_TRUE(database.executeUpdate("INSERT INTO cart (json) VALUES ('kept')"));
        EXPECT_TRUE(database.executeUpdate("INSERT INTO favourite (body) VALUES ('kept')"));
        if (whileOpen) {
            whileOpen();
        }
    }
    return ::testing::internal::GetCapturedStderr();
}

// A replacement whose damage note could not be removed is done all the same: the fresh file carries
// the mark of the copy it was made from, so the next start keeps it, with what the run wrote to it, and
// removes the note, also when a read of the note or of the file's header fails or answers wrong bytes.
TEST_F(DamageNoteTest, ARunsWritesAreKeptWhenTheNoteOfItsFinishedReplacementStays) {
    const DamageNotedFiles damaged;
    const struct {
        const char* what;
        std::optional<FileOperation> fault;
        bool onNote;
    } cases[] = {
        {"no fault at the next start", std::nullopt, false},
        {"a failed read of the note", FileOperation::Read, true},
        {"a failed read of the file's header", FileOperation::Read, false},
        {"wrong bytes at a read of the file's header", FileOperation::ReadWrongBytes, false},
    };
    const FileManager& files = FileManager::defaultManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = damaged.placeIn(folder);
        const std::string log = runWhoseNoteStays(folder, path);
        EXPECT_TRUE(contains(log, "not removed; tried again in 0.5 s")) << log;
        EXPECT_TRUE(contains(log, "its damage note stays for now")) << log;
        ASSERT_TRUE(files.fileExists(damageNoteOf(path)));

        if (c.fault) {
            injectFileFault(*c.fault, c.onNote ? damageNoteOf(path) : path, EIO);
        }
        startAnotherRun(folder);
        Database database(path);
        ASSERT_TRUE(database.open());
        EXPECT_EQ(textsOf(database, "SELECT json FROM cart ORDER BY id"),
                  (std::vector<std::string>{"tea", "cups", "pot", "kept"}));
        EXPECT_EQ(textsOf(database, "SELECT body FROM favourite ORDER BY id"),
                  (std::vector<std::string>{"teapot", "kept"}));
        EXPECT_EQ(copiesIn(folder).size(), 1u) << "the run's file was set aside";
        EXPECT_FALSE(files.fileExists(damageNoteOf(path)));
        clearFileFaults();
    }
}

// The removal of a finished replacement's note that failed is made again while the run lasts, with a
// line at each failure and one when the note goes; a note written since (damage met in the file in
// place) says something newer and stays.
TEST_F(DamageNoteTest, TheNoteOfAFinishedReplacementIsRemovedAgainUnlessANewerOneIsWritten) {
    const DamageNotedFiles damaged;
    const FileManager& files = FileManager::defaultManager();
    {
        SCOPED_TRACE("two failures");
        TempFolder folder;
        const std::string path = damaged.placeIn(folder);
        std::string log = runWhoseNoteStays(folder, path, 2);
        ::testing::internal::CaptureStderr();
        RunLoop::main().runOnce();
        clock().advance(Duration(WriteRetry::kLongestPause));
        log += ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(contains(log, "not removed; tried again in 0.5 s")) << log;
        EXPECT_TRUE(contains(log, "not removed; tried again in 1 s")) << log;
        EXPECT_TRUE(contains(log, "is removed at a later try")) << log;
        EXPECT_FALSE(files.fileExists(damageNoteOf(path)));
    }
    {
        SCOPED_TRACE("damage noted before the next try");
        TempFolder folder;
        const std::string path = damaged.placeIn(folder);
        runWhoseNoteStays(folder, path, 1, [&] { noteDamage(path, "database disk image is malformed"); });
        RunLoop::main().runOnce();
        clock().advance(Duration(WriteRetry::kLongestPause));
        EXPECT_EQ(files.readFile(damageNoteOf(path)), "database disk image is malformed");
    }
}

// What stands in place of a replacement left unfinished without the copy's mark (a file the database's
// opener copied from the application bundle, as it does when no file is in place) is set aside, never
// lost, and the replacement is made from the copy; a failed read of the note is no reason to take the
// file in place for one that serves.
TEST_F(DamageNoteTest, AFileInPlaceOfAnUnfinishedReplacementIsSetAsideAndTheReplacementMadeAgain) {
    const FileManager& files = FileManager::defaultManager();
    for (const bool noteReadFails : {false, true}) {
        SCOPED_TRACE(noteReadFails ? "a failed read of the note" : "no fault");
        TempFolder folder;
        startAnotherRun(folder);
        const std::string path = folder.file("model.sqlite");
        writeFileWithEveryKindOfTable(folder, path);
        killAtStep(folder, path, "file set aside");
        const std::string shipped = folder.file("shipped.sqlite");
        {
            Database bundled(shipped);
            ASSERT_TRUE(bundled.open());
            ASSERT_TRUE(bundled.executeUpdate("CREATE TABLE shipped (id integer primary key)"));
        }
        ASSERT_TRUE(files.copyItem(shipped, path));
        if (noteReadFails) {
            injectFileFault(FileOperation::Read, damageNoteOf(path), EIO);
        }

        startAnotherRun(folder);
        Database database(path);
        ASSERT_TRUE(database.open());
        expectEveryTableThatReads(database, 0);
        const std::vector<std::string> aside = filesStartingWith(folder, "model.sqlite.damaged-");
        EXPECT_TRUE(std::any_of(aside.begin(), aside.end(), [&](const std::string& file) {
            return !isPipe(file) && files.readFile(file) == files.readFile(shipped);
        })) << "the file in place was not set aside";
        EXPECT_FALSE(files.fileExists(damageNoteOf(path)));
        clearFileFaults();
    }
}

}  // namespace
}  // namespace vorn::platform
