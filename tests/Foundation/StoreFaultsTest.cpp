// The settings and the keychain under failures of the moment: a write that fails is made again, and a
// read that fails is never taken for damage.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Foundation/FileFaults.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

// What a read that fails does to a store's start: only content that does not parse on two readings is
// damage; an open or a read that fails is tried again, and when it keeps failing the file is left as it is.
struct ReadFault {
    const char* what;
    FileOperation operation;
    int error;
    int count;
    bool reads;     // the store starts with what the file holds
    bool setAside;  // the file is moved aside as damaged
};

const ReadFault kReadFaults[] = {
    {"one I/O error at the open", FileOperation::Open, EIO, 1, true, false},
    {"two I/O errors while reading", FileOperation::Read, EIO, 2, true, false},
    {"no permission, once", FileOperation::Open, EACCES, 1, true, false},
    {"wrong bytes at one reading", FileOperation::ReadWrongBytes, 0, 1, true, false},
    {"wrong bytes at two readings", FileOperation::ReadWrongBytes, 0, 2, false, true},
    {"an I/O error that lasts", FileOperation::Open, EIO, 1000, false, false},
};

class StoreFaultsTest : public vorn::testing::EnvironmentTest {
  protected:
    void TearDown() override {
        clearFileFaults();
        EnvironmentTest::TearDown();
    }

    std::string defaultsPath() const { return data_.path() + "/Library/Preferences/defaults.plist"; }
    std::string keychainPath() const { return data_.path() + "/Library/Keychain/secrets.plist"; }

    // The names beside `path` that a store moved a damaged file to.
    std::vector<std::string> setAside(const std::string& path) const {
        std::vector<std::string> found;
        const std::string folder = path.substr(0, path.rfind('/'));
        const std::string prefix = path.substr(folder.size() + 1) + ".damaged-";
        for (const std::string& name : FileManager::defaultManager().contentsOfDirectory(folder)) {
            if (name.rfind(prefix, 0) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }

    // Each case starts from the file as `write` leaves it, nothing set aside, the fault set and the
    // error stream captured; answers the file's bytes.
    std::string startWith(const ReadFault& fault, const std::string& path,
                          const std::function<std::string()>& write) const {
        clearFileFaults();
        for (const std::string& name : setAside(path)) {
            FileManager::defaultManager().removeItem(path.substr(0, path.rfind('/') + 1) + name);
        }
        const std::string original = write();
        injectFileFault(fault.operation, path, fault.error, fault.count);
        ::testing::internal::CaptureStderr();
        return original;
    }

    static std::string bytesOf(const std::string& path) {
        return FileManager::defaultManager().readFile(path).value_or("(none)");
    }

    // The settings of a logged-in member, as a run leaves them.
    std::string writeLoggedInDefaults() const {
        const Dictionary values{{"CURRENT_USER", "demo"}, {"CURRENT_MEMBER_ID", "5001"}, {"nickname", "茶"}};
        EXPECT_TRUE(writePropertyList(defaultsPath(), values, PropertyListFormat::Binary));
        return bytesOf(defaultsPath());
    }

    std::string writeTwoSecrets() const {
        const Dictionary items{{"VornSessionCenter\x1f"
                                "password",
                                "tea123456"},
                               {"chat\x1f"
                                "deviceTokenUUIDPassword",
                                "chat-secret"}};
        EXPECT_TRUE(writePropertyList(keychainPath(), items, PropertyListFormat::Binary));
        return bytesOf(keychainPath());
    }

    // Lets the loop's clock run on by `seconds`; whatever the settings' writer did on the way is done
    // and its outcome reported back to the loop.
    void advance(double seconds, UserDefaults& defaults) {
        clock().advance(Duration(seconds));
        settle(defaults);
    }

    static void settle(UserDefaults& defaults) {
        RunLoop::main().runOnce();
        defaults.waitUntilWritten();
        RunLoop::main().runOnce();
    }
};

// A full disk at the login: the settings and the password are written once the disk has room again,
// each try after a longer pause than the one before (0.5 s, then 1 s, then 2 s), never given up.
TEST_F(StoreFaultsTest, AWriteThatFailsIsMadeAgainAfterAPauseThatDoublesUntilItSucceeds) {
    UserDefaults defaults(defaultsPath());
    Keychain keychain(keychainPath());
    injectFileFault(FileOperation::Write, defaultsPath(), ENOSPC, 3);
    injectFileFault(FileOperation::Write, keychainPath(), ENOSPC, 3);
    ::testing::internal::CaptureStderr();
    defaults.setString("CURRENT_USER", "demo");
    EXPECT_FALSE(keychain.setSecret("VornSessionCenter", "password", "tea123456"));
    EXPECT_EQ(keychain.secret("VornSessionCenter", "password"), "tea123456") << "kept for the run";
    settle(defaults);

    const FileManager& files = FileManager::defaultManager();
    const struct {
        double seconds;  // since the first failure
        bool written;
    } steps[] = {{0.4, false}, {0.5, false}, {1.4, false}, {1.5, false}, {3.4, false}, {3.5, true}};
    double now = 0;
    for (const auto& step : steps) {
        advance(step.seconds - now, defaults);
        now = step.seconds;
        SCOPED_TRACE(now);
        EXPECT_EQ(files.fileExists(defaultsPath()), step.written);
        EXPECT_EQ(files.fileExists(keychainPath()), step.written);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
    EXPECT_NE(log.find("tried again in 2 s"), std::string::npos) << log;
    EXPECT_EQ(UserDefaults(defaultsPath()).stringForKey("CURRENT_USER"), "demo");
    EXPECT_EQ(Keychain(keychainPath()).secret("VornSessionCenter", "password"), "tea123456");
}

// The end of the run makes the writes still pending, a few times if need be; when the last try fails
// too, the log says what is lost.
TEST_F(StoreFaultsTest, TheEndOfTheRunMakesThePendingWritesAndSaysWhenTheLastTryFailed) {
    const struct {
        int failuresAtTheEnd;
        bool saved;
    } cases[] = {{0, true}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failuresAtTheEnd);
        clearFileFaults();
        FileManager::defaultManager().removeItem(defaultsPath());
        FileManager::defaultManager().removeItem(keychainPath());
        UserDefaults defaults(defaultsPath());
        Keychain keychain(keychainPath());
        // The disk is full for the whole run.
        injectFileFault(FileOperation::Write, defaultsPath(), ENOSPC, 1000);
        injectFileFault(FileOperation::Write, keychainPath(), ENOSPC, 1000);
        defaults.setString("CURRENT_USER", "demo");
        keychain.setSecret("VornSessionCenter", "password", "tea123456");
        settle(defaults);
        ASSERT_FALSE(FileManager::defaultManager().fileExists(defaultsPath()));

        clearFileFaults();
        if (c.failuresAtTheEnd > 0) {
            injectFileFault(FileOperation::Write, defaultsPath(), EIO, c.failuresAtTheEnd);
            injectFileFault(FileOperation::Write, keychainPath(), EIO, c.failuresAtTheEnd);
        }
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(defaults.finishWrites(), c.saved);
        EXPECT_EQ(keychain.finishWrites(), c.saved);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(UserDefaults(defaultsPath()).stringForKey("CURRENT_USER"), c.saved ? "demo" : "");
        EXPECT_EQ(Keychain(keychainPath()).secret("VornSessionCenter", "password"),
                  c.saved ? std::optional<std::string>("tea123456") : std::nullopt);
        EXPECT_EQ(log.find("user defaults still not saved as the run ends") != std::string::npos, !c.saved)
            << log;
        EXPECT_EQ(log.find("keychain still not saved as the run ends") != std::string::npos, !c.saved) << log;
    }
}

TEST_F(StoreFaultsTest, SettingsThatFailToReadAreReadAgainAndOnlyDamageIsSetAside) {
    for (const ReadFault& fault : kReadFaults) {
        SCOPED_TRACE(fault.what);
        const std::string original =
            startWith(fault, defaultsPath(), [this] { return writeLoggedInDefaults(); });
        {
            UserDefaults defaults(defaultsPath());
            EXPECT_EQ(defaults.stringForKey("CURRENT_USER"), fault.reads ? "demo" : "");
            defaults.setString("seen", "yes");
            settle(defaults);
            EXPECT_EQ(defaults.synchronize(), fault.reads || fault.setAside);
            EXPECT_EQ(defaults.stringForKey("seen"), "yes") << "held for the run in any case";
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(setAside(defaultsPath()).size(), fault.setAside ? 1u : 0u);
        clearFileFaults();
        const UserDefaults nextStart(defaultsPath());
        if (!fault.reads && !fault.setAside) {
            EXPECT_EQ(bytesOf(defaultsPath()), original) << "the file is left as it was";
            EXPECT_EQ(nextStart.stringForKey("CURRENT_USER"), "demo");
            EXPECT_NE(log.find("Input/output error"), std::string::npos) << log;
            EXPECT_NE(log.find("kept in memory only"), std::string::npos) << log;
        } else {
            EXPECT_EQ(nextStart.stringForKey("CURRENT_USER"), fault.reads ? "demo" : "");
            EXPECT_EQ(nextStart.stringForKey("seen"), "yes");
        }
    }
}

TEST_F(StoreFaultsTest, AKeychainThatFailsToReadIsReadAgainAndOnlyDamageIsSetAside) {
    for (const ReadFault& fault : kReadFaults) {
        SCOPED_TRACE(fault.what);
        const std::string original = startWith(fault, keychainPath(), [this] { return writeTwoSecrets(); });
        {
            Keychain keychain(keychainPath());
            EXPECT_EQ(keychain.secret("chat", "deviceTokenUUIDPassword").has_value(), fault.reads);
            EXPECT_EQ(keychain.setSecret("VornSessionCenter", "password", "new-password"),
                      fault.reads || fault.setAside);
            EXPECT_EQ(keychain.secret("VornSessionCenter", "password"), "new-password");
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(setAside(keychainPath()).size(), fault.setAside ? 1u : 0u);
        clearFileFaults();
        const Keychain nextStart(keychainPath());
        if (!fault.reads && !fault.setAside) {
            EXPECT_EQ(bytesOf(keychainPath()), original) << "the file is left as it was";
            EXPECT_EQ(nextStart.secret("VornSessionCenter", "password"), "tea123456");
            EXPECT_NE(log.find("kept in memory"), std::string::npos) << log;
        } else {
            EXPECT_EQ(nextStart.secret("VornSessionCenter", "password"), "new-password");
            EXPECT_EQ(nextStart.secret("chat", "deviceTokenUUIDPassword").has_value(), fault.reads);
        }
    }
}

// A keychain that could not be read at its start, and reads at a later try: the secrets set and removed
// in the run are laid over the file's own, so no secret of an earlier run is lost.
TEST_F(StoreFaultsTest, AKeychainThatReadsAgainLaterJoinsTheRunsChangesWithTheFilesSecrets) {
    writeTwoSecrets();
    // Three tries at the start, and three more at each change's write.
    injectFileFault(FileOperation::Open, keychainPath(), EIO, 12);
    ::testing::internal::CaptureStderr();
    Keychain keychain(keychainPath());
    EXPECT_FALSE(keychain.setSecret("VornSessionCenter", "password", "new-password"));
    EXPECT_FALSE(keychain.removeSecret("chat", "deviceTokenUUIDPassword"));
    EXPECT_FALSE(keychain.setSecret("oauth", "record", "token"));
    RunLoop::main().runOnce();
    clock().advance(Duration(WriteRetry::kLongestPause));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("joined with the 2 secrets it holds"), std::string::npos) << log;

    const Keychain nextStart(keychainPath());
    EXPECT_EQ(nextStart.secret("VornSessionCenter", "password"), "new-password");
    EXPECT_EQ(nextStart.secret("chat", "deviceTokenUUIDPassword"), std::nullopt);
    EXPECT_EQ(nextStart.secret("oauth", "record"), "token");
}

}  // namespace
}  // namespace vorn::platform
