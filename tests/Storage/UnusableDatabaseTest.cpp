#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/Storage/Database.h"
#include "tests/Storage/DatabaseFolder.h"
#include "tests/Storage/FaultyVfs.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

using testing::exitStatusOfChild;
using testing::FaultyVfs;
using testing::filesStartingWith;
using testing::handToOrdinaryUser;
using testing::startAnotherRun;
using testing::TempFolder;

constexpr const char* kCartTable = "CREATE TABLE IF NOT EXISTS cart (id integer primary key, json text)";

// A sound database whose cart holds one line, "earlier".
void writeCart(const std::string& path) {
    Database database(path);
    ASSERT_TRUE(database.open());
    ASSERT_TRUE(database.executeUpdate(kCartTable));
    ASSERT_TRUE(database.executeUpdate("INSERT INTO cart (json) VALUES ('earlier')"));
}

// The cart's lines, in order; none when the database does not open.
std::vector<std::string> cartLines(const std::string& path) {
    Database database(path);
    std::vector<std::string> lines;
    if (!database.open()) {
        return lines;
    }
    for (const Dictionary& row : database.executeQueryRows("SELECT json FROM cart ORDER BY id")) {
        lines.push_back(stringForKey(row, "json"));
    }
    return lines;
}

// A run that opens the database and puts a line in the cart: 0 when the line was saved.
int saveALine(const TempFolder& folder, const std::string& path) {
    startAnotherRun(folder);
    Database database(path);
    const bool saved = database.open() && database.executeUpdate(kCartTable) &&
                       database.executeUpdate("INSERT INTO cart (json) VALUES ('saved')");
    return saved ? 0 : 1;
}

std::string kindOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return "missing";
    }
    return S_ISFIFO(info.st_mode)  ? "pipe"
           : S_ISLNK(info.st_mode) ? "link"
           : S_ISDIR(info.st_mode) ? "folder"
                                   : "file";
}

// Whatever stands where the database should be and cannot serve it is set aside, and the run's writes
// go to a fresh file that the next run finds. Where the file still reads, its tables come along.
TEST(UnusableDatabaseTest, WhatCannotServeAsTheFileIsSetAsideAndTheWritesOfTheRunAreKept) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> place;
        bool ordinaryUser;  // a mode holds back only a process that is not root
        std::vector<std::string> cart;
    };
    const Case cases[] = {
        {"a pipe",
         [](const std::string& path) { testing::placeHostileFile(path, testing::HostileFile::Pipe); },
         false,
         {"saved"}},
        {"a link to /dev/zero",
         [](const std::string& path) {
             testing::placeHostileFile(path, testing::HostileFile::LinkToZeroDevice);
         },
         false,
         {"saved"}},
        {"a dangling link",
         [](const std::string& path) { ASSERT_EQ(::symlink("gone.sqlite", path.c_str()), 0); },
         false,
         {"saved"}},
        {"a database this user may only read",
         [](const std::string& path) {
             writeCart(path);
             ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
         },
         true,
         {"earlier", "saved"}},
        {"a database owned by another user, mode 000",
         [](const std::string& path) {
             writeCart(path);
             ASSERT_EQ(::chmod(path.c_str(), 0), 0);
         },
         true,
         {"saved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        startAnotherRun(folder);
        const std::string path = folder.file("model.sqlite");
        c.place(path);
        handToOrdinaryUser(folder.path());
        EXPECT_EQ(exitStatusOfChild([&] { return saveALine(folder, path); }, c.ordinaryUser), 0);

        startAnotherRun(folder);
        EXPECT_EQ(cartLines(path), c.cart);
        EXPECT_EQ(filesStartingWith(folder, "model.sqlite.damaged-").size(), 1u);
    }
}

// A companion that is no regular file would hold the open for good (a pipe), or feed the database what
// is not its own: it goes aside with the database, under a name SQLite never opens, and the tables come
// along into the fresh file.
TEST(UnusableDatabaseTest, ACompanionThatIsNoRegularFileGoesAsideWithTheDatabase) {
    struct Case {
        const char* suffix;
        std::string kind;
        std::function<void(const std::string& path)> place;
    };
    const Case cases[] = {
        {"-journal", "pipe",
         [](const std::string& path) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
        {"-wal", "pipe",
         [](const std::string& path) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0400), 0);
         }},
        {"-shm", "pipe",
         [](const std::string& path) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
        {"-wal", "link",
         [](const std::string& path) {
             ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
         }},
        {"-journal", "folder",
         [](const std::string& path) {
             ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + " " + c.kind);
        TempFolder folder;
        startAnotherRun(folder);
        const std::string path = folder.file("model.sqlite");
        writeCart(path);
        c.place(path + c.suffix);

        EXPECT_EQ(saveALine(folder, path), 0);
        EXPECT_EQ(cartLines(path), (std::vector<std::string>{"earlier", "saved"}));
        const auto aside = filesStartingWith(folder, "model.sqlite.damaged-");
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(kindOf(aside[0] + c.suffix + ".not-a-file"), c.kind);
        EXPECT_EQ(kindOf(aside[0] + c.suffix), "missing");
    }
}

// Later in a run other connections have the file: it cannot be set aside, and the open fails at once.
TEST(UnusableDatabaseTest, ALaterOpenOfTheRunRefusesACompanionThatIsNoRegularFile) {
    TempFolder folder;
    startAnotherRun(folder);
    const std::string path = folder.file("model.sqlite");
    writeCart(path);
    ASSERT_EQ(::mkfifo((path + "-journal").c_str(), 0600), 0);

    Database later(path);
    EXPECT_FALSE(later.open());
    EXPECT_EQ(kindOf(path + "-journal"), "pipe");
}

// A pipe in a folder this user may not change can be neither opened nor set aside: every open of the run
// fails at once and says so, so that no write is reported saved.
TEST(UnusableDatabaseTest, WhereNoDatabaseCanBeMadeEveryOpenFailsAndSaysSo) {
    TempFolder folder;
    startAnotherRun(folder);
    const std::string documents = folder.file("Documents");
    testing::placeHostileFile(documents + "/model.sqlite", testing::HostileFile::Pipe);
    ASSERT_EQ(::chmod(documents.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);

    const int status = exitStatusOfChild(
        [&] {
            startAnotherRun(folder);
            ::testing::internal::CaptureStderr();
            Database database(DB::databasePath());
            const bool opened = database.open();
            const bool written = database.executeUpdate(kCartTable);
            const bool openedLater = DB().getDatabase() != nullptr;
            const std::string log = ::testing::internal::GetCapturedStderr();
            const bool said = log.find("cannot be used this run") != std::string::npos &&
                              database.lastErrorMessage() == "database is not open";
            return !opened && !written && !openedLater && said ? 0 : 1;
        },
        true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(kindOf(documents + "/model.sqlite"), "pipe");
}

// A failure of the moment at a sound file's first open of a run (the open of the file, or a read that
// fails or answers wrong bytes once, also while its noted damage is checked) is tried again: the file
// opens with every row, nothing is set aside. One that outlasts the tries leaves the file exactly as it
// was, and the run keeps its database: once the failure is over, the next open of the run opens it with
// every row and keeps what is written.
TEST(UnusableDatabaseTest, AFailureOfTheMomentAtTheFirstOpenIsTriedAgainAndNeverSetsTheFileAside) {
    using Fault = FaultyVfs::Fault;
    const struct {
        const char* what;
        Fault fault;
        bool lasting;
        bool damageNoted;
    } cases[] = {
        {"the open fails once", Fault::failedOpen, false, false},
        {"the first read fails once", Fault::failedRead, false, false},
        {"the first read answers wrong bytes once", Fault::wrongBytes, false, false},
        {"the check of noted damage fails once", Fault::failedRead, false, true},
        {"the check of noted damage answers wrong bytes once", Fault::wrongBytes, false, true},
        {"every open fails for a while", Fault::failedOpen, true, false},
        {"every read fails for a while", Fault::failedRead, true, false},
        {"every read of the check of noted damage fails for a while", Fault::failedRead, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        startAnotherRun(folder);
        const std::string path = folder.file("model.sqlite");
        writeCart(path);
        const FileManager& files = FileManager::defaultManager();
        if (c.damageNoted) {
            ASSERT_TRUE(files.writeAtomically(damageNoteOf(path), "database disk image is malformed"));
        }
        const auto found = files.readFile(path);
        startAnotherRun(folder);
        {
            FaultyVfs vfs;
            vfs.failAt(c.fault, 1, c.lasting);
            ::testing::internal::CaptureStderr();
            Database database(path);
            const bool opened = database.open();
            Database later(path);
            const bool openedLater = later.open();
            const std::string log = ::testing::internal::GetCapturedStderr();
            EXPECT_TRUE(vfs.struck());
            EXPECT_EQ(opened, !c.lasting);
            EXPECT_EQ(openedLater, !c.lasting);
            if (c.lasting) {
                EXPECT_NE(log.find("it is left as it is, and opened again at its next use"),
                          std::string::npos)
                    << log;
                EXPECT_EQ(log.find("cannot be used this run"), std::string::npos) << log;
            }
        }
        EXPECT_TRUE(filesStartingWith(folder, "model.sqlite.damaged-").empty());
        if (c.lasting) {
            EXPECT_TRUE(files.readFile(path) == found) << "the file was changed";
        }
        Database afterwards(path);
        EXPECT_TRUE(afterwards.open());
        EXPECT_TRUE(afterwards.executeUpdate("INSERT INTO cart (json) VALUES ('saved')"));
        afterwards.close();
        EXPECT_FALSE(files.fileExists(damageNoteOf(path)));
        startAnotherRun(folder);
        EXPECT_EQ(cartLines(path), (std::vector<std::string>{"earlier", "saved"}));
    }
}

// A read that the disk fails (EIO), which SQLite reports as damage and quick_check as a page it could
// not get, at any read of a sound file's first open, with or without damage noted, once, three times a
// few reads apart, or from then on for a while, and at a statement of the run: none is taken for damage.
// Nothing is set aside or noted, and once the disk reads again every row is there and nothing is left noted.
TEST(UnusableDatabaseTest, AReadTheDiskFailsIsNeverTakenForDamage) {
    using Fault = FaultyVfs::Fault;
    const FileManager& files = FileManager::defaultManager();
    const auto soundFile = [&](const TempFolder& folder, bool damageNoted) {
        startAnotherRun(folder);
        const std::string path = folder.file("model.sqlite");
        writeCart(path);
        Database database(path);
        EXPECT_TRUE(database.open());
        for (int i = 0; i < 200; ++i) {  // pages enough for the reads to reach beyond the schema
            EXPECT_TRUE(
                database.executeUpdate("INSERT INTO cart (json) VALUES (?)", {std::string(300, 'r')}));
        }
        database.close();
        if (damageNoted) {
            EXPECT_TRUE(files.writeAtomically(damageNoteOf(path), "database disk image is malformed"));
        }
        startAnotherRun(folder);
        return path;
    };
    const auto expectNothingTakenForDamage = [&](const TempFolder& folder, const std::string& path) {
        EXPECT_TRUE(filesStartingWith(folder, "model.sqlite.damaged-").empty());
        startAnotherRun(folder);
        Database database(path);
        ASSERT_TRUE(database.open());
        EXPECT_EQ(database.executeQueryRows("SELECT json FROM cart").size(), 201u);
        EXPECT_FALSE(files.fileExists(damageNoteOf(path)));
    };
    for (const bool damageNoted : {false, true}) {
        int reads = 0;
        {
            TempFolder folder;
            const std::string path = soundFile(folder, damageNoted);
            FaultyVfs vfs;
            Database database(path);
            ASSERT_TRUE(database.open());
            reads = vfs.reads();
        }
        for (int read = 1; read <= reads; ++read) {
            for (const int every : {0, 20, -1}) {  // -1: lasting
                if (every < 0 && read % 5 != 1) {
                    continue;  // each lasting case waits out the open's tries: a few points suffice
                }
                SCOPED_TRACE((damageNoted ? "damage noted, read " : "read ") + std::to_string(read) +
                             (every < 0 ? " and every one after" : ", every " + std::to_string(every)));
                TempFolder folder;
                const std::string path = soundFile(folder, damageNoted);
                {
                    FaultyVfs vfs;
                    if (every < 0) {
                        vfs.failAt(Fault::failedDiskRead, read, true);
                    } else {
                        vfs.failAtIntervals(Fault::failedDiskRead, read, every, 3);
                    }
                    Database database(path);
                    database.open();
                    EXPECT_TRUE(vfs.struck());
                }
                if (!damageNoted) {
                    EXPECT_FALSE(files.fileExists(damageNoteOf(path)));
                }
                expectNothingTakenForDamage(folder, path);
            }
        }
    }
    SCOPED_TRACE("a statement of the run");
    TempFolder folder;
    const std::string path = soundFile(folder, false);
    Database database(path);
    ASSERT_TRUE(database.open());
    {
        FaultyVfs vfs;
        Database store(path);  // a store's own connection, whose pages are not read yet
        ASSERT_TRUE(store.open());
        vfs.failAt(Fault::failedDiskRead, 1);
        EXPECT_TRUE(store.executeQueryRows("SELECT json FROM cart").size() < 201u);
        EXPECT_TRUE(vfs.struck());
        EXPECT_TRUE(store.hadError());
        EXPECT_EQ(store.executeQueryRows("SELECT json FROM cart").size(), 201u) << "read again later";
    }
    EXPECT_FALSE(files.fileExists(damageNoteOf(path)));
    database.close();
    expectNothingTakenForDamage(folder, path);
}

// Out of file descriptors at a sound file's first open, a failure of the moment as an I/O error is (a
// limit set in a child run): the file is not taken for one that cannot serve. It is left exactly as it
// is, nothing is set aside or noted, and the run opens it once it has descriptors to spare.
TEST(UnusableDatabaseTest, AFileThatCannotBeOpenedForTheMomentIsLeftAsItIs) {
    TempFolder folder;
    startAnotherRun(folder);
    const std::string path = folder.file("model.sqlite");
    writeCart(path);
    const FileManager& files = FileManager::defaultManager();
    const auto found = files.readFile(path);

    const int status = exitStatusOfChild([&] {
        startAnotherRun(folder);
        ::testing::internal::CaptureStderr();
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        const rlim_t usual = limit.rlim_cur;
        const int lowestFree = ::dup(STDIN_FILENO);
        ::close(lowestFree);
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            return 9;
        }
        Database database(path);
        const bool opened = database.open();
        limit.rlim_cur = usual;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        const std::string log = ::testing::internal::GetCapturedStderr();
        const bool said =
            log.find("it is left as it is, and opened again at its next use") != std::string::npos &&
            log.find("cannot be used") == std::string::npos;
        if (opened || !said) {
            return opened ? 1 : 2;
        }
        // With descriptors to spare again, the run opens its database.
        return database.open() ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(files.readFile(path) == found) << "the file was changed";
    EXPECT_FALSE(files.fileExists(damageNoteOf(path)));
    EXPECT_TRUE(filesStartingWith(folder, "model.sqlite.damaged-").empty());
    startAnotherRun(folder);
    EXPECT_EQ(cartLines(path), std::vector<std::string>{"earlier"});
}

}  // namespace
}  // namespace vorn::platform
