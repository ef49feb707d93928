#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/NestingLimit.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

using StoresTest = vorn::testing::EnvironmentTest;

unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// The files of a folder whose names start with `prefix`.
std::vector<std::string> filesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& name : FileManager::defaultManager().contentsOfDirectory(folder)) {
        if (name.rfind(prefix, 0) == 0) {
            found.push_back(folder + "/" + name);
        }
    }
    return found;
}

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(StoresTest, UserDefaultsSurviveAReopen) {
    {
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.setString("welcomewords", "你好");
        defaults.setInteger("count", 3);
        defaults.setBool("hasRegistered", true);
        defaults.setDouble("Latitude", 31.25);
        defaults.setObject("Flexi-Form-7", Dictionary{{"fields", {1, 2}}});
        defaults.setString("gone", "x");
        defaults.setObject("gone", nullptr);  // setting nothing removes the key
    }
    RunLoop::main().runOnce();  // the turn ends: the changes are written, once
    UserDefaults::standardUserDefaults().waitUntilWritten();
    const UserDefaults reopened(UserDefaults::standardUserDefaults().path());
    EXPECT_EQ(reopened.stringForKey("welcomewords"), "你好");
    EXPECT_EQ(reopened.integerForKey("count"), 3);
    EXPECT_TRUE(reopened.boolForKey("hasRegistered"));
    EXPECT_DOUBLE_EQ(reopened.doubleForKey("Latitude"), 31.25);
    EXPECT_EQ(reopened.objectForKey("Flexi-Form-7")["fields"].size(), 2u);
    EXPECT_TRUE(isAbsent(reopened.objectForKey("gone")));
}

TEST_F(StoresTest, TheDeepestAcceptedReplyStoredInTheDefaultsReadsBackAfterARestart) {
    std::string text;
    for (std::size_t level = 0; level < kMaxJsonNestingDepth; ++level) {
        text = "[" + text + "]";
    }
    const Dictionary deepest = parseJson(text);
    ASSERT_FALSE(isAbsent(deepest));
    UserDefaults::standardUserDefaults().setObject("Flexi-Form-7", Dictionary{{"reply", deepest}});
    RunLoop::main().runOnce();
    UserDefaults::standardUserDefaults().waitUntilWritten();
    const UserDefaults reopened(UserDefaults::standardUserDefaults().path());
    EXPECT_EQ(reopened.objectForKey("Flexi-Form-7")["reply"], deepest);
}

TEST_F(StoresTest, ACrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setString("deviceTokenUUID", "abc_1");
    ASSERT_TRUE(defaults.synchronize());
    // What a crash before the rename leaves behind: a half-written temporary file beside the store.
    const std::string leftover = defaults.path() + ".tmp.999.0";
    FileManager::defaultManager().writeAtomically(leftover, "<?xml version=\"1.0\"?><plist><dict><key>dev");
    const UserDefaults reopened(defaults.path());
    EXPECT_EQ(reopened.stringForKey("deviceTokenUUID"), "abc_1");
}

TEST_F(StoresTest, UserDefaultsAreWrittenOncePerTurnOfTheRunLoop) {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const FileManager& files = FileManager::defaultManager();
    defaults.setString("first", "1");
    defaults.setString("second", "2");
    EXPECT_FALSE(files.fileExists(defaults.path())) << "not written before the turn ends";
    RunLoop::main().runOnce();
    defaults.waitUntilWritten();
    EXPECT_EQ(UserDefaults(defaults.path()).stringForKey("second"), "2");

    defaults.setString("third", "3");
    RunLoop::main().reset();  // a dropped write is made again by the next change
    defaults.setString("fourth", "4");
    RunLoop::main().runOnce();
    defaults.waitUntilWritten();
    const UserDefaults reopened(defaults.path());
    EXPECT_EQ(reopened.stringForKey("third"), "3");
    EXPECT_EQ(reopened.stringForKey("fourth"), "4");
}

TEST_F(StoresTest, UserDefaultsAreACompactOwnerOnlyBinaryFileAndOldXmlOnesStillRead) {
    Dictionary deep = "bottom";
    for (int i = 0; i < 200; ++i) {
        deep = Dictionary{{"form", deep}};
    }
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setObject("Flexi-Form-7", deep);
    ASSERT_TRUE(defaults.synchronize());
    const auto bytes = FileManager::defaultManager().readFile(defaults.path());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->rfind("bplist00", 0), 0u);
    EXPECT_LT(bytes->size(), 8000u);  // XML would indent each of the 200 levels
    EXPECT_EQ(modeOf(defaults.path()), 0600u);
    EXPECT_EQ(modeOf(data_.path() + "/Library/Preferences"), 0700u);
    EXPECT_EQ(UserDefaults(defaults.path()).objectForKey("Flexi-Form-7"), deep);

    ASSERT_TRUE(writePropertyList(defaults.path(), {{"welcomewords", "你好"}}, PropertyListFormat::Xml));
    EXPECT_EQ(UserDefaults(defaults.path()).stringForKey("welcomewords"), "你好");
}

TEST_F(StoresTest, AStoreFileThatCannotBeReadIsMovedAsideAndTheStoreStartsEmpty) {
    std::string nested = R"(<?xml version="1.0"?><plist version="1.0"><dict><key>k</key>)";
    for (int i = 0; i < 25000; ++i) {
        nested += "<array>";
    }
    const std::string defaultsPath = data_.path() + "/Library/Preferences/defaults.plist";
    const std::string keychainPath = data_.path() + "/Library/Keychain/secrets.plist";
    for (const std::string& damage : {nested, std::string("bplist00 torn off"), std::string("[1, 2]")}) {
        data_.write("Library/Preferences/defaults.plist", damage);
        data_.write("Library/Keychain/secrets.plist", damage);
        {
            UserDefaults defaults(defaultsPath);
            EXPECT_TRUE(isAbsent(defaults.objectForKey("k")));
            defaults.setString("k", "fresh");
            Keychain keychain(keychainPath);
            EXPECT_EQ(keychain.secret("member", "k"), std::nullopt);
            EXPECT_TRUE(keychain.setSecret("member", "k", "fresh"));
        }
        EXPECT_EQ(UserDefaults(defaultsPath).stringForKey("k"), "fresh");
        EXPECT_EQ(Keychain(keychainPath).secret("member", "k"), "fresh");
        for (const std::string& path : {defaultsPath, keychainPath}) {
            const auto aside = filesStartingWith(
                data_.path() + "/Library/" + (path == defaultsPath ? "Preferences" : "Keychain"),
                (path == defaultsPath ? "defaults" : "secrets") + std::string(".plist.damaged-"));
            ASSERT_EQ(aside.size(), 1u) << path;
            EXPECT_EQ(FileManager::defaultManager().readFile(aside[0]), damage);
            FileManager::defaultManager().removeItem(aside[0]);
        }
    }
}

// Whatever stands in a store file's place is refused as a damaged file is, at once: the settings and the
// keychain start empty (a pipe once held the start, or the login, for good; /dev/zero or a 2 GB file was
// read whole), what stood there is kept aside, one line says so, and the next save writes a sound file.
TEST_F(StoresTest, AStoreFileThatIsNoSmallRegularFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Store {
        const char* folder;
        const char* name;
    };
    for (const Store store :
         {Store{"Library/Preferences", "defaults.plist"}, Store{"Library/Keychain", "secrets.plist"}}) {
        for (const vorn::testing::HostileFile kind : vorn::testing::kHostileFiles) {
            SCOPED_TRACE(std::string(store.name) + " is " + vorn::testing::nameOf(kind));
            const std::string folder = data_.path() + "/" + store.folder;
            const std::string path = folder + "/" + store.name;
            vorn::testing::placeHostileFile(path, kind);
            ::testing::internal::CaptureStderr();
            if (std::string_view(store.name) == "defaults.plist") {
                UserDefaults defaults(path);
                EXPECT_TRUE(isAbsent(defaults.objectForKey("k")));
                defaults.setString("k", "fresh");
                ASSERT_TRUE(defaults.synchronize());
            } else {
                Keychain keychain(path);
                EXPECT_EQ(keychain.secret("member", "k"), std::nullopt);
                ASSERT_TRUE(keychain.setSecret("member", "k", "fresh"));
            }
            const std::string log = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find("unreadable, starting empty; the damaged file is kept as"), std::string::npos)
                << log;
            const auto aside = filesStartingWith(folder, std::string(store.name) + ".damaged-");
            ASSERT_EQ(aside.size(), 1u);
            std::filesystem::remove(aside[0]);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
            if (std::string_view(store.name) == "defaults.plist") {
                EXPECT_EQ(UserDefaults(path).stringForKey("k"), "fresh");
            } else {
                EXPECT_EQ(Keychain(path).secret("member", "k"), "fresh");
            }
        }
    }
}

TEST_F(StoresTest, PreparingTheDataFolderRemovesOnlyStaleTemporaryFilesOfTheStoresOwnFiles) {
    ::chmod(data_.path().c_str(), 0755);
    const std::string ended = std::to_string(endedProcess());
    const std::string ours = std::to_string(::getpid());
    const std::string stale = data_.write("Library/Keychain/secrets.plist.tmp." + ended + ".0", "password");
    const std::string staleDefaults =
        data_.write("Library/Preferences/defaults.plist.tmp." + ended + ".12", "x");
    const std::string stalePicture = data_.write("Documents/20261215.png.tmp." + ended + ".1", "x");
    const std::string inFlight = data_.write("Library/Preferences/defaults.plist.tmp." + ours + ".3", "x");
    const std::string download = data_.write("Documents/report.tmp.pdf", "x");
    // Process 1 always runs, and is not the one that left this file an hour ago.
    const std::string leftLongAgo = data_.write("Library/Keychain/secrets.plist.tmp.1.0", "password");
    std::filesystem::last_write_time(leftLongAgo,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // Named like a leftover, but of a file no store writes: someone else's, kept however old.
    const std::string someoneElses = data_.write("Documents/notes.sqlite.tmp.1.0", "x");
    std::filesystem::last_write_time(someoneElses,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const std::string otherSettings =
        data_.write("Library/Preferences/org.other.plist.tmp." + ended + ".0", "x");
    // A start walks nothing else: a file of someone else's below the folder keeps its name and mode.
    const std::string deeper = data_.write("Documents/kept/notes.txt.tmp." + ended + ".0", "x");
    ::chmod(deeper.c_str(), 0644);

    ASSERT_TRUE(prepareDataFolder(data_.path()));
    FileManager& files = FileManager::defaultManager();
    EXPECT_EQ(modeOf(data_.path()), 0755u);  // the folder's mode is its owner's choice
    for (const std::string& removed : {stale, staleDefaults, stalePicture, leftLongAgo}) {
        EXPECT_FALSE(files.fileExists(removed)) << removed;
    }
    for (const std::string& kept : {inFlight, download, someoneElses, otherSettings}) {
        EXPECT_TRUE(files.fileExists(kept)) << kept;
    }
    EXPECT_TRUE(files.fileExists(deeper));
    EXPECT_EQ(modeOf(deeper), 0644u);

    // What the application writes is the owner's only from its creation.
    ASSERT_TRUE(files.writeAtomically(data_.path() + "/Documents/new/note.txt", "x"));
    EXPECT_EQ(modeOf(data_.path() + "/Documents/new/note.txt"), 0600u);
    EXPECT_EQ(modeOf(data_.path() + "/Documents/new"), 0700u);
    // Cache files are written the same way, only not synced: replaced whole, owner's only, no leftovers.
    const std::string cacheFile = data_.path() + "/Library/Caches/pictures/a.png";
    ASSERT_TRUE(files.writeCacheFile(cacheFile, "first"));
    ASSERT_TRUE(files.writeCacheFile(cacheFile, "second"));
    EXPECT_EQ(files.readFile(cacheFile), "second");
    EXPECT_EQ(modeOf(cacheFile), 0600u);
    EXPECT_EQ(files.contentsOfDirectory(data_.path() + "/Library/Caches/pictures"),
              std::vector<std::string>{"a.png"});
}

// A kill during a cache's atomic write leaves its temporary file behind: the next start removes those of
// the replies the engines' caches keep and of the pictures the picture cache keeps, and nothing else in
// those folders (a name of another form, or of a file the cache does not write, or a write in flight).
TEST_F(StoresTest, PreparingTheDataFolderRemovesTheCachesLeftoverTemporaryFiles) {
    const std::string ended = std::to_string(endedProcess());
    const std::string ours = std::to_string(::getpid());
    const std::string reply = "0123456789abcdef";
    std::vector<std::string> leftovers;
    for (const std::string engine : {"HttpEngineCache", "JsonEngineCache", "cache_dir"}) {
        const std::string folder = "Library/Caches/" + engine + "/";
        leftovers.push_back(data_.write(folder + reply + ".body.tmp." + ended + ".0", "x"));
        leftovers.push_back(data_.write(folder + reply + ".meta.tmp." + ended + ".17", "x"));
    }
    leftovers.push_back(
        data_.write("Documents/CachesImage/pictures.example~###~a.jpg.tmp." + ended + ".2", "x"));
    const std::string http = "Library/Caches/HttpEngineCache/";
    const std::string kept[] = {
        data_.write(http + reply + ".body", "x"),
        data_.write(http + reply + ".body.tmp." + ours + ".3", "x"),  // a write in flight
        data_.write(http + "notes.tmp", "x"),
        data_.write(http + reply + ".body.tmp." + ended, "x"),
        data_.write(http + reply + ".body.tmp." + ended + ".x", "x"),
        data_.write(http + "notes.txt.tmp." + ended + ".0", "x"),
        data_.write("Library/Caches/other/" + reply + ".body.tmp." + ended + ".0", "x"),
        data_.write("Documents/CachesImage/pictures.example~###~a.jpg", "x"),
    };

    ASSERT_TRUE(prepareDataFolder(data_.path()));
    for (const std::string& removed : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(removed)) << removed;
    }
    for (const std::string& file : kept) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

// A store folder that is a link, or lies behind one, is not looked into: files named like the stores'
// leftovers where it points are someone else's.
TEST_F(StoresTest, PreparingTheDataFolderRemovesNothingThroughALink) {
    namespace fs = std::filesystem;
    const std::string ended = std::to_string(endedProcess());
    const vorn::testing::TempFolder documents;
    const vorn::testing::TempFolder library;
    const std::string kept[] = {
        documents.write("20261215.png.tmp." + ended + ".1", "x"),
        library.write("Preferences/defaults.plist.tmp." + ended + ".0", "x"),
        library.write("Keychain/secrets.plist.tmp." + ended + ".0", "x"),
    };
    for (const auto& [name, target] : {std::pair{"Documents", &documents}, std::pair{"Library", &library}}) {
        fs::remove_all(data_.file(name));
        fs::create_directory_symlink(target->path(), data_.file(name));
    }

    ASSERT_TRUE(prepareDataFolder(data_.path()));
    for (const std::string& file : kept) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }
}

// Every name below a folder, with what each file holds.
std::map<std::string, std::string> filesBelow(const std::string& folder) {
    std::map<std::string, std::string> found;
    for (const std::string& name : FileManager::defaultManager().subpathsOfDirectory(folder)) {
        found[name] = FileManager::defaultManager().readFile(folder + "/" + name).value_or("(a folder)");
    }
    return found;
}

// A link (or a file) planted where a folder of the data folder's own should be, before a start: the
// start removes the link itself, keeps a file aside, and makes a real owner-only folder, so the settings,
// the keychain, the caches and the documents written after it land in the data folder, and nothing
// where the link pointed is read, written, renamed or removed.
TEST_F(StoresTest, PreparingTheDataFolderMakesEachOfItsOwnFoldersARealOneInPlaceOfALinkOrAFile) {
    namespace fs = std::filesystem;
    const std::string ended = std::to_string(endedProcess());
    const char* const layout[] = {"Documents",
                                  "Library",
                                  "Library/Caches",
                                  "Library/Preferences",
                                  "Library/Keychain",
                                  "Library/Caches/HttpEngineCache",
                                  "Library/Caches/JsonEngineCache",
                                  "Library/Caches/cache_dir"};
    for (const bool plantedLink : {true, false}) {
        for (const std::string folder : layout) {
            SCOPED_TRACE((plantedLink ? "a link at " : "a file at ") + folder);
            vorn::testing::TempFolder data;
            const vorn::testing::TempFolder person;
            // Names the stores read, write, set aside or trim, and a store's stale leftover.
            for (const std::string name :
                 {"defaults.plist", "secrets.plist", "model.sqlite", "a.body", "Preferences/defaults.plist",
                  "Keychain/secrets.plist", "Caches/JsonEngineCache/a.body", "HttpEngineCache/a.body"}) {
                person.write(name, "the person's own " + name);
            }
            person.write("defaults.plist.tmp." + ended + ".0", "x");
            const auto before = filesBelow(person.path());
            const std::string place = data.file(folder);
            fs::create_directories(fs::path(place).parent_path());
            if (plantedLink) {
                fs::create_directory_symlink(person.path(), place);
            } else {
                data.write(folder, "a note");
            }
            Environment::configure(Environment::bundleFolder(), data.path());

            ASSERT_TRUE(prepareDataFolder(data.path()));
            FileManager& files = FileManager::defaultManager();
            UserDefaults::standardUserDefaults().setString("k", "v");
            ASSERT_TRUE(UserDefaults::standardUserDefaults().synchronize());
            ASSERT_TRUE(Keychain::defaultKeychain().setSecret("member", "k", "secret"));
            for (const std::string engine : {"HttpEngineCache", "JsonEngineCache", "cache_dir"}) {
                ASSERT_TRUE(files.writeCacheFile(files.cachesDirectory() + "/" + engine + "/a.body", "x"));
            }
            ASSERT_TRUE(files.writeAtomically(files.documentsDirectory() + "/a.png", "x"));

            EXPECT_EQ(filesBelow(person.path()), before);
            for (const std::string each : layout) {
                EXPECT_TRUE(fs::is_directory(fs::symlink_status(data.file(each)))) << each;
            }
            EXPECT_EQ(modeOf(place), 0700u);
            const std::string beside = fs::path(place).parent_path().string();
            const auto setAside =
                filesStartingWith(beside, fs::path(place).filename().string() + ".damaged-");
            if (plantedLink) {
                EXPECT_TRUE(setAside.empty());
            } else {
                ASSERT_EQ(setAside.size(), 1u);
                EXPECT_EQ(files.readFile(setAside.front()), "a note");
            }
        }
    }
    Environment::configure(Environment::bundleFolder(), data_.path());
}

TEST_F(StoresTest, AnAtomicWriteNeverWritesThroughALinkAtItsTemporaryName) {
    namespace fs = std::filesystem;
    const vorn::testing::TempFolder person;
    const std::string letter = person.write("letter.txt", "the person's own words");
    const std::string target = data_.file("Documents/note.txt");
    fs::create_directories(data_.file("Documents"));
    // Every name the next writes of this process may take for their temporary file.
    const std::string temporaries = target + ".tmp." + std::to_string(::getpid()) + ".";
    for (int n = 0; n < 512; ++n) {
        fs::create_symlink(letter, temporaries + std::to_string(n));
    }

    ASSERT_TRUE(FileManager::defaultManager().writeAtomically(target, "ours"));
    EXPECT_EQ(FileManager::defaultManager().readFile(target), "ours");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(FileManager::defaultManager().readFile(letter), "the person's own words");
}

TEST_F(StoresTest, OnlyAnEmptyFolderOrOneTheApplicationMarkedIsTakenAsTheDataFolder) {
    const FileManager& files = FileManager::defaultManager();
    struct Case {
        const char* what;
        std::vector<std::string> files;  // below the folder before it is claimed
        bool taken;
    };
    const Case cases[] = {
        {"missing", {}, true},
        {"marked, with anything in it", {".vornia-data", "notes.txt", "Documents/model.sqlite"}, true},
        // Names alone never make a folder the application's: each of these was once taken, its mode
        // changed and an old temporary file in Documents removed.
        {"only Documents, with a picture, a backup and an old temporary file",
         {"Documents/holiday.jpg", "Documents/thesis.sqlite.bak", "Documents/notes.sqlite.tmp.1.0"},
         false},
        {"names an older build makes, without the mark",
         {"Documents/model.sqlite", "Library/Preferences/defaults.plist", "vornia.log"},
         false},
        {"someone's home", {".bashrc", "Documents/report.pdf"}, false},
        {"a temporary folder", {"other.tmp.1.0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vorn::testing::TempFolder parent;
        const std::string folder = parent.path() + "/data";
        for (const std::string& name : c.files) {
            parent.write("data/" + name, "x");
        }
        if (!c.files.empty()) {
            ::chmod(parent.file("data/" + c.files.back()).c_str(), 0644);
            ::chmod(folder.c_str(), 0755);
        }
        const auto before = files.subpathsOfDirectory(folder);
        const auto problem = claimDataFolder(folder);
        EXPECT_EQ(!problem, c.taken) << problem.value_or("");
        if (c.taken) {
            EXPECT_TRUE(files.fileExists(folder + "/.vornia-data"));
            if (c.files.empty()) {
                EXPECT_EQ(modeOf(folder), 0700u);
            }
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find("not the application's"), std::string::npos) << *problem;
        const std::string firstName = c.files.front().substr(0, c.files.front().find('/'));
        EXPECT_NE(problem->find(firstName), std::string::npos) << *problem;
        // Refused: nothing in it was touched, nothing was added.
        EXPECT_EQ(files.subpathsOfDirectory(folder), before);
        EXPECT_EQ(modeOf(parent.file("data/" + c.files.back())), 0644u);
        EXPECT_EQ(modeOf(folder), 0755u);
    }
    // An empty folder someone made is taken as it is: marked, its mode left alone.
    vorn::testing::TempFolder given;
    ::chmod(given.path().c_str(), 0750);
    EXPECT_FALSE(claimDataFolder(given.path()));
    EXPECT_TRUE(files.fileExists(given.path() + "/.vornia-data"));
    EXPECT_EQ(modeOf(given.path()), 0750u);
    vorn::testing::TempFolder parent;
    const std::string file = parent.write("plain", "x");
    EXPECT_TRUE(claimDataFolder(file));
}

TEST_F(StoresTest, SharedDefaultsFollowTheDataFolder) {
    UserDefaults::standardUserDefaults().setString("k", "first");
    vorn::testing::TempFolder other;
    Environment::configure(Environment::bundleFolder(), other.path());
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("k"), "");
    Environment::configure(Environment::bundleFolder(), data_.path());
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("k"), "first");
}

TEST_F(StoresTest, KeychainKeepsSecretsInAnOwnerOnlyFileApartFromTheDefaults) {
    Keychain& keychain = Keychain::defaultKeychain();
    ASSERT_TRUE(keychain.setSecret("member", "alice", "s3cret!"));
    EXPECT_EQ(keychain.secret("member", "alice"), "s3cret!");
    EXPECT_EQ(keychain.secret("member", "bob"), std::nullopt);

    const Keychain reopened(data_.path() + "/Library/Keychain/secrets.plist");
    EXPECT_EQ(reopened.secret("member", "alice"), "s3cret!");
    struct stat info {};
    ASSERT_EQ(::stat((data_.path() + "/Library/Keychain/secrets.plist").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_TRUE(keychain.removeSecret("member", "alice"));
    EXPECT_EQ(keychain.secret("member", "alice"), std::nullopt);
}

// Stored files are read bounded: whatever stands in a file's place (a pipe, a device, a huge file) is
// refused at once with a line saying why, never waited on or read without end.
TEST_F(StoresTest, TheBoundedReadRefusesWhatIsNoSmallRegularFile) {
    const FileManager& files = FileManager::defaultManager();
    const std::string small = data_.write("small.txt", "twelve bytes");
    ASSERT_EQ(::symlink(small.c_str(), data_.file("link.txt").c_str()), 0);
    EXPECT_EQ(files.readRegularFile(small, 12), "twelve bytes");
    EXPECT_EQ(files.readRegularFile(data_.file("link.txt"), 12), "twelve bytes");

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(files.readRegularFile(small, 11));
    EXPECT_FALSE(files.readRegularFile(data_.file("missing.txt"), 100));
    EXPECT_FALSE(files.readRegularFile(data_.path(), 100));
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("small.txt is larger than 11 bytes"), std::string::npos) << log;
    EXPECT_EQ(log.find("missing.txt"), std::string::npos) << log;  // nothing there is no fault

    for (const vorn::testing::HostileFile kind : vorn::testing::kHostileFiles) {
        SCOPED_TRACE(vorn::testing::nameOf(kind));
        const std::string path = data_.file("Documents/CachesImage/picture.png");
        vorn::testing::placeHostileFile(path, kind);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(files.readRegularFile(path, 64 * 1024 * 1024));
        log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("picture.png"), std::string::npos) << log;
    }
}

TEST_F(StoresTest, FileManagerSizesCopiesAndMarksFolders) {
    FileManager& files = FileManager::defaultManager();
    const std::string cache = files.documentsDirectory() + "/CachesImage";
    ASSERT_TRUE(files.createDirectory(cache + "/nested"));
    ASSERT_TRUE(files.writeAtomically(cache + "/a.png", std::string(1000, 'a')));
    ASSERT_TRUE(files.writeAtomically(cache + "/nested/b.jpg", std::string(24, 'b')));
    EXPECT_EQ(files.sizeOfItem(cache), 1024u);
    EXPECT_EQ(files.contentsOfDirectory(cache), (std::vector<std::string>{"a.png", "nested"}));
    EXPECT_EQ(files.subpathsOfDirectory(cache).size(), 3u);

    EXPECT_TRUE(files.copyItem(cache + "/a.png", cache + "/c.png"));
    EXPECT_FALSE(files.copyItem(cache + "/a.png", cache + "/c.png"));  // never overwrites
    EXPECT_EQ(files.readFile(cache + "/c.png")->size(), 1000u);

    if (files.setExcludedFromBackup(cache, true)) {  // only where the file system has extended attributes
        EXPECT_TRUE(files.isExcludedFromBackup(cache));
    }
    EXPECT_TRUE(files.removeItem(cache));
    EXPECT_FALSE(files.fileExists(cache));
    EXPECT_FALSE(files.removeItem(cache));
}

}  // namespace
}  // namespace vorn::platform
