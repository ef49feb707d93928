// The demo circle keeps what members write for the run: the next read lists it, named as the member
// accounts hold the author now.
#include <gtest/gtest.h>

#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/CircleRecord.h"
#include "tests/DemoServer/CommentTexts.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

// Runs a CircleRecord over two small fixture files written anew for each test. Posts made through
// ask stay in record_, so the calls within one test build on each other and their order matters.
class CircleRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Post 2 is by member 5101 and has one comment; post 1 is by 5001, under a surname that
        // differs from the one in members.json so that the test can tell which source wins.
        fixtures_.write("tabs_getCircleComments.action.json", R"({"posts": [
            {"id": "2", "memberId": "5101", "memberVO": {"surname": "山间茶人"}, "parentId": "",
             "comment": "newer", "pic": "${SERVER}/Vornia/pictures/tea1.png"},
            {"id": "1", "memberId": "5001", "memberVO": {"surname": "old"}, "parentId": "", "comment": "older"}],
            "comments": {"2": [{"id": "9", "memberId": "5101", "parentId": "2", "comment": "c"}]}})");
        fixtures_.write("members.json", R"({"demo": {"reply": {"id": "5001", "surname": "茶友小李"}}})");
        // The callable supplies the server address that takes the place of ${SERVER} in the
        // fixture's picture links.
        setup_ = {fixtures_.path(), [] {
                      return std::string("http://h");
                  }};
        // The record is handed a reference to the accounts, so they must be built first. Being
        // declared before record_, they are also destroyed after it.
        members_ = std::make_unique<MemberAccounts>(setup_);
        record_ = std::make_unique<CircleRecord>(setup_, *members_);
    }
    // An action the record does not take comes back as an empty Dictionary here. A test that must
    // tell that apart from a reply calls record_->answer itself.
    Dictionary ask(const std::string& action, QueryParameters parameters) {
        const auto reply = record_->answer({action, std::move(parameters), [] {
                                                return Dictionary();
                                            }});
        return reply ? *reply : Dictionary();
    }
    static std::vector<std::string> texts(const Dictionary& page) { return commentTexts(page); }

    testing::TempFolder fixtures_;
    RunRecordsSetup setup_;
    std::unique_ptr<MemberAccounts> members_;
    std::unique_ptr<CircleRecord> record_;
};

TEST_F(CircleRecordTest, PostsAndCommentsAreKeptAndCounted) {
    const Dictionary all = ask("tabs_getCircleComments.action", {{"current", "1"}});
    EXPECT_EQ(texts(all), (std::vector<std::string>{"newer", "older"}));
    EXPECT_EQ(
        platform::stringForKey(platform::valueAtIndex(platform::arrayForKey(all, "pageList"), 0), "pic"),
        "http://h/Vornia/pictures/tea1.png");
    // The demo member is named as the accounts know them, whatever the fixture says.
    const Dictionary mine = ask("tabs_getCircleComments.action", {{"memberId", "5001"}});
    // Given a memberId, the list holds that member's posts alone, so post 2 drops out.
    EXPECT_EQ(texts(mine), (std::vector<std::string>{"older"}));
    EXPECT_EQ(platform::valueAtIndex(platform::arrayForKey(mine, "pageList"), 0)["memberVO"]["surname"],
              "茶友小李");

    // A comment of nothing but white space is refused, and so is the next one, which names no
    // member.
    EXPECT_EQ(
        ask("tabs_addComment.action", {{"type", "circle"}, {"memberId", "5001"}, {"comment", " "}})["status"],
        0);
    EXPECT_EQ(ask("tabs_addComment.action", {{"type", "circle"}, {"comment", "x"}})["status"], 0);
    EXPECT_EQ(ask("tabs_addComment.action", {{"type", "circle"},
                                             {"memberId", "5001"},
                                             {"comment", "new"},
                                             {"pic", "http://h/u.png"},
                                             {"address", "杭州"}})["status"],
              1);
    // The accepted post stands before the fixture's two, and neither refused text has been kept.
    EXPECT_EQ(texts(ask("tabs_getCircleComments.action", {})),
              (std::vector<std::string>{"new", "newer", "older"}));

    // With a commentId the text is kept as a comment under that post instead of as a new post.
    EXPECT_EQ(ask("tabs_addComment.action", {{"type", "circle"},
                                             {"memberId", "5001"},
                                             {"comment", "nice"},
                                             {"commentId", "2"},
                                             {"pic", "p"}})["status"],
              1);
    EXPECT_EQ(texts(ask("tabs_getCircleComments.action", {{"commentId", "2"}})),
              (std::vector<std::string>{"nice", "c"}));
    const Dictionary detail = ask("tabs_getCommentDetail.action", {{"commentId", "2"}});
    // One comment from the fixture and one just added make 2.
    EXPECT_EQ(detail["commentNum"], 2);
    // There is no post 77, so there is nothing to comment on and the status is 0.
    EXPECT_EQ(
        ask("tabs_addComment.action",
            {{"type", "circle"}, {"memberId", "5001"}, {"comment", "x"}, {"commentId", "77"}})["status"],
        0);
    // Comments of other modules are not the circle's.
    EXPECT_FALSE(record_->answer({"tabs_addComment.action", {{"comment", "x"}}, [] {
                                      return Dictionary();
                                  }}));
}

}  // namespace
}  // namespace vorn::demo
