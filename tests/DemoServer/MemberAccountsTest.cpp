// The demo's member accounts keep what members do during a run: a registered member logs in, a changed
// password replaces the old one, and profile changes show in the next member record.
#include <gtest/gtest.h>

#include "apps/vornia-demo-server/MemberAccounts.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

// Runs MemberAccounts against a members file that holds one member, demo with id 5001. A test
// calls ask with an action and, where it matters, the fixture reply that the accounts may build on
// or fall back to; logIn is the shortcut for the login action. Changes are checked by a later
// request to the same object, such as a login after a password change, so the order of calls
// within a test matters. Each test has its own folder and its own accounts.
class MemberAccountsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A member is stored under the login name with the SHA-256 of the password, not the
        // password itself; "reply" holds the fields that a login returns.
        const Dictionary members = {
            {"demo",
             {{"passwordSha256", sha256Hex("tea123456")},
              {"reply", {{"status", 1}, {"id", "5001"}, {"surname", "茶友"}, {"email", "demo@tea.cn"}}}}}};
        fixtures_.write(std::string(kMembersFile), members.dump());
        // Constructed here and not in a member initializer, so that the members file is already
        // written when the accounts are given its folder.
        accounts_ = std::make_unique<MemberAccounts>(RunRecordsSetup{fixtures_.path(), [] {
                                                                         return "";
                                                                     }});
    }

    // The callback captures the fixture by value, so it has its own copy to return whenever it is
    // called.
    Dictionary ask(const std::string& action, QueryParameters parameters, Dictionary fixture = {}) {
        const auto reply = accounts_->answer({action, std::move(parameters), [fixture] {
                                                  return fixture;
                                              }});
        EXPECT_TRUE(reply.has_value()) << action;
        return reply.value_or(Dictionary());
    }
    // The fixture passed along is itself a refusal, so a login answered with it reads as status 0.
    Dictionary logIn(const std::string& user, const std::string& password) {
        return ask("tabs_memberLogin.action", {{"userName", user}, {"password", password}},
                   {{"status", 0}, {"reason", "账号或密码错误"}});
    }

    testing::TempFolder fixtures_;
    std::unique_ptr<MemberAccounts> accounts_;
};

TEST_F(MemberAccountsTest, ARegisteredMemberLogsInWithTheMobileNumberAndCannotRegisterTwice) {
    EXPECT_EQ(logIn("demo", "tea123456")["id"], "5001");
    EXPECT_EQ(logIn("demo", "tea12345")["status"], 0);
    // The same number and password that are registered below: refused now and accepted later, so
    // the registration is what makes the difference.
    EXPECT_EQ(logIn("13912345678", "green123")["status"], 0);

    const QueryParameters form = {{"mobilePhone", "13912345678"},
                                  {"password", "green123"},
                                  {"surname", "新茶友"},
                                  {"email", "new@tea.cn"}};
    const Dictionary registered = ask("tabs_memberRegistration.action", form);
    EXPECT_EQ(registered["status"], 1);
    const std::string id = registered["memberId"];
    EXPECT_FALSE(id.empty());
    // The identical form a second time is refused, as its mobile number is already registered.
    EXPECT_EQ(ask("tabs_memberRegistration.action", form)["status"], 0);

    const Dictionary login = logIn("13912345678", "green123");
    EXPECT_EQ(login["status"], 1);
    // The id given at registration has to be the one the login reports.
    EXPECT_EQ(login["id"], id);
    EXPECT_EQ(login["surname"], "新茶友");
    EXPECT_EQ(ask("tabs_memRetrievePwd.action", {{"email", "new@tea.cn"}})["status"], 1);
    EXPECT_EQ(ask("tabs_memRetrievePwd.action", {{"email", "nobody@tea.cn"}})["status"], 0);
}

// The wrong old password is tried first. If it had changed anything, the right one would no longer
// be accepted in the next request.
TEST_F(MemberAccountsTest, AChangedPasswordReplacesTheOldOneOnlyWithTheRightOldPassword) {
    EXPECT_EQ(ask("tabs_changeMemberPwdForWJ.action",
                  {{"memberId", "5001"}, {"oldPassword", "wrong1"}, {"newPassword", "oolong88"}})["status"],
              0);
    EXPECT_EQ(
        ask("tabs_changeMemberPwdForWJ.action",
            {{"memberId", "5001"}, {"oldPassword", "tea123456"}, {"newPassword", "oolong88"}})["status"],
        1);
    EXPECT_EQ(logIn("demo", "tea123456")["status"], 0);
    EXPECT_EQ(logIn("demo", "oolong88")["status"], 1);
}

TEST_F(MemberAccountsTest, ProfileChangesShowInTheNextMemberRecord) {
    // The fixture carries an id of its own, "x". The member's fields are laid over it, so the id
    // reads "5001", while scoreRule, which the member lacks, comes through unchanged.
    const Dictionary programme = {{"scoreRule", "<p>积分</p>"}, {"joinphone", "0571-1"}, {"id", "x"}};
    Dictionary record = ask("tabs_getMember.action", {{"memberId", "5001"}}, programme);
    EXPECT_EQ(record["surname"], "茶友");
    EXPECT_EQ(record["id"], "5001");
    EXPECT_EQ(record["scoreRule"], "<p>积分</p>");

    // Two separate updates with one field each: the second sends no surname and must leave the 老茶客
    // of the first in place.
    EXPECT_EQ(ask("tabs_updateMember.action", {{"memberId", "5001"}, {"surname", "老茶客"}})["status"], 1);
    EXPECT_EQ(
        ask("tabs_updateMember.action", {{"memberId", "5001"}, {"headPortrait", "http://h/p.jpg"}})["status"],
        1);
    record = ask("tabs_getMember.action", {{"memberId", "5001"}}, programme);
    EXPECT_EQ(record["surname"], "老茶客");
    EXPECT_EQ(record["headPortrait"], "http://h/p.jpg");
    EXPECT_EQ(ask("tabs_updateMember.action", {{"memberId", "9"}, {"surname", "x"}})["status"], 0);
    // A member it does not know is left to the fixtures.
    EXPECT_FALSE(accounts_->answer({"tabs_getMember.action", {{"memberId", "5002"}}, [] {
                                        return Dictionary();
                                    }}));
}

}  // namespace
}  // namespace vorn::demo
