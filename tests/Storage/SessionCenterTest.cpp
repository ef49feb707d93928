/*
 * Checks how the session store keeps a member's login, password and coordinates across calls. The
 * tests drive one shared center through its setters, then read back either through its getters or
 * from the raw defaults file. That second path shows where a value ends up: the password must come
 * back from the getter yet be missing from the file's text.
 */
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

class SessionCenterTest : public testing::EnvironmentTest {
  protected:
    VornSessionCenter& session() { return VornSessionCenter::defaultCenter(); }
    // The defaults file as the turn of the run loop leaves it.
    std::string defaultsFile() {
        // The loop turn comes first, then the wait for the write, so the read below sees the
        // changes made just before. A file that can't be read gives an empty string, in which a
        // search for absent text also succeeds.
        platform::RunLoop::main().runOnce();
        platform::UserDefaults::standardUserDefaults().waitUntilWritten();
        const auto& path = platform::UserDefaults::standardUserDefaults().path();
        return platform::FileManager::defaultManager().readFile(path).value_or("");
    }
};

TEST_F(SessionCenterTest, FreshInstallHasNoMember) {
    EXPECT_FALSE(session().isLogin());
    EXPECT_EQ(session().getCurrentUser(), std::nullopt);
    EXPECT_EQ(session().getCurrentMemberId(), std::nullopt);
    EXPECT_EQ(session().getCurrentUserPassword(), std::nullopt);
    EXPECT_EQ(session().getMemberCenterMode(), std::nullopt);
    EXPECT_FALSE(session().getAutoRemember());
}

TEST_F(SessionCenterTest, LoginAndLogout) {
    session().setLogin("ann", "12", "ann@example.org", "s3cret-Pa55", true);
    EXPECT_TRUE(session().isLogin());
    EXPECT_EQ(session().getCurrentEmail(), "ann@example.org");
    EXPECT_EQ(session().getCurrentUserPassword(), "s3cret-Pa55");
    EXPECT_EQ(defaultsFile().find("s3cret-Pa55"), std::string::npos);
    // Finding the member's login entry proves the file was written, so the password's absence
    // above isn't due to an empty read.
    EXPECT_NE(defaultsFile().find("12:login"), std::string::npos);

    session().setLogin("ann", "12", true);  // the flag alone leaves the password
    EXPECT_EQ(session().getCurrentUserPassword(), "s3cret-Pa55");

    // Logging out passes the current name back in and drops the member id, which is why the name
    // survives below.
    session().setLogin(session().getCurrentUser(), std::nullopt, false);
    EXPECT_FALSE(session().isLogin());
    EXPECT_EQ(session().getCurrentMemberId(), std::nullopt);
    EXPECT_EQ(session().getCurrentUser(), "ann");
    // The login form refills name and password after a logout.
    EXPECT_EQ(session().getCurrentUserPassword(), "s3cret-Pa55");
    EXPECT_EQ(defaultsFile().find("s3cret-Pa55"), std::string::npos);

    session().setLogin("ann", "12", "again-Pa55", true);
    EXPECT_TRUE(session().isLogin());
}

TEST_F(SessionCenterTest, StoredPasswordGoesWhenAnotherUserTakesTheSessionOrItIsCleared) {
    session().setLogin("ann", "12", "s3cret-Pa55", true);
    // Bob signs in without a password; Ann's must not be offered under his name. The same call for
    // an unchanged user keeps it.
    session().setLogin("bob", "13", true);
    EXPECT_EQ(session().getCurrentUserPassword(), std::nullopt);

    session().setLogin("bob", "13", "b0b-Pa55", true);
    session().setCurrentPassword(std::nullopt);
    EXPECT_EQ(session().getCurrentUserPassword(), std::nullopt);
}

TEST_F(SessionCenterTest, PasswordLeftInTheDefaultsByAnEarlierVersionIsRemoved) {
    // Plants a plain-text password straight in the defaults, bypassing the center, so that storing
    // a new one has something to remove.
    platform::UserDefaults::standardUserDefaults().setString("CURRENT_PASSWORD", "old-plain");
    session().setCurrentPassword("new-secret");
    EXPECT_EQ(defaultsFile().find("old-plain"), std::string::npos);
    EXPECT_EQ(session().getCurrentUserPassword(), "new-secret");
}

TEST_F(SessionCenterTest, CoordinatesKeepTheirKeysCase) {
    session().saveCurrentLocationLatitude(31.2);
    session().saveCurrentLocationLongitude(121.5);
    // Coordinates go in as numbers and come back as text with six decimals: 31.2 becomes
    // "31.200000".
    EXPECT_EQ(session().getCurrentLocationLatitude(), "31.200000");
    EXPECT_EQ(session().getCurrentLocationLongitude(), "121.500000");
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults.stringForKey("Latitude"), "31.200000");
    // Keys are case-sensitive, and the two differ in style: latitude is stored with a capital,
    // longitude is not found under one.
    EXPECT_TRUE(platform::isAbsent(defaults.objectForKey("latitude")));
    EXPECT_TRUE(platform::isAbsent(defaults.objectForKey("Longitude")));
}

}  // namespace
}  // namespace vorn
