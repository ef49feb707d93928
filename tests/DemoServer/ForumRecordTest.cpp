// The demo forum keeps what members write for the run: the next read shows it.
#include <gtest/gtest.h>

#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/ForumRecord.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

class ForumRecordTest : public ::testing::Test {
  protected:
    // Runs after record_ has been constructed, so the record has to find these files when it is
    // asked, not in its constructor. A ForumRecord that read them while being built would see an
    // empty folder.
    void SetUp() override {
        // Topic 2 is pinned but stands second, so a correct page has to reorder it. Its null
        // member also checks that filtering by member copes with a topic nobody owns. Topic 3 has
        // the same member as topic 1 but lies in another section.
        fixtures_.write("forum_getTopicByPage.action.json", R"({"pageList": [
            {"id": "1", "sectionId": "301", "title": "plain", "top": false, "member": {"id": "6001"}},
            {"id": "2", "sectionId": "301", "title": "pinned", "top": true, "member": null},
            {"id": "3", "sectionId": "302", "title": "elsewhere", "top": false, "member": {"id": "6001"}}]})");
        fixtures_.write("forum_getReplyPage.action.json",
                        R"({"replies": {"1": [{"id": "50", "content": "hi", "subList": []}]}})");
        fixtures_.write("members.json", R"({"demo": {"reply": {"id": "5001", "surname": "茶友小李"}}})");
    }

    // An action that is not handled comes back as a null dictionary here, so tests that need to
    // tell the two apart call answer themselves.
    Dictionary ask(const std::string& action, QueryParameters parameters) {
        const auto reply = record_.answer({action, std::move(parameters), [] {
                                               return Dictionary();
                                           }});
        return reply ? *reply : Dictionary();
    }
    std::vector<std::string> titles(const Dictionary& page) {
        std::vector<std::string> found;
        for (const Dictionary& topic : platform::arrayForKey(page, "pageList")) {
            found.push_back(platform::stringForKey(topic, "title"));
        }
        return found;
    }

    // Must stay declared before record_, whose initializer calls fixtures_.path(); members are
    // constructed in the order of declaration.
    testing::TempFolder fixtures_;
    ForumRecord record_{RunRecordsSetup{fixtures_.path(), [] {
                                            return std::string();
                                        }}};
};

TEST_F(ForumRecordTest, ASectionListsItsPinnedTopicsFirstAndTheSectionListStaysWithItsFixture) {
    EXPECT_FALSE(record_.answer({"forum_getSectionList.action", {}, [] {
                                     return Dictionary();
                                 }}));
    const Dictionary page = ask("forum_getTopicByPage.action", {{"sectionId", "301"}, {"current", "1"}});
    EXPECT_EQ(titles(page), (std::vector<std::string>{"pinned", "plain"}));
    // Index 1 is topic 1 once the pinned topic has moved to the front; its count of 1 is the
    // single reply, 50, in the fixture.
    EXPECT_EQ(platform::integerForKey(page["pageList"][1], "replyCount"), 1);
    // Without a sectionId the member's topics come from both sections. Neither is pinned, so they
    // keep the order of the fixture, 1 and then 3.
    EXPECT_EQ(titles(ask("forum_getTopicByPage.action", {{"memberId", "6001"}})),
              (std::vector<std::string>{"plain", "elsewhere"}));
}

TEST_F(ForumRecordTest, RepliesAndSubRepliesAreKeptAndShownByTheNextRead) {
    EXPECT_EQ(platform::integerForKey(
                  ask("forum_addReply.action", {{"topicId", "1"}, {"content", "好茶"}, {"memberId", "5001"}}),
                  "isSuccess"),
              1);
    // With a parentId the text goes into the subList of reply 50 instead of becoming another reply
    // of the topic itself.
    EXPECT_EQ(platform::integerForKey(
                  ask("forum_addReply.action", {{"topicId", "1"}, {"content", "同意"}, {"parentId", "50"}}),
                  "isSuccess"),
              1);
    // No topic has the id 9, so the reply is refused with isSuccess 0.
    EXPECT_EQ(platform::integerForKey(ask("forum_addReply.action", {{"topicId", "9"}, {"content", "x"}}),
                                      "isSuccess"),
              0);
    const Dictionary replies = ask("forum_getReplyPage.action", {{"topicId", "1"}, {"current", "1"}});
    // Three replies exist by now, but the page has two entries: the fixture's 50 and the new one
    // after it. The third sits inside the subList of the first.
    ASSERT_EQ(replies["pageList"].size(), 2U);
    EXPECT_EQ(replies["pageList"][0]["subList"][0]["content"], "同意");
    EXPECT_EQ(replies["pageList"][1]["content"], "好茶");
    // The request sent just the memberId 5001; the surname comes from the entry with that id in
    // members.json.
    EXPECT_EQ(replies["pageList"][1]["member"]["surname"], "茶友小李");
    // The detail counts them as the list does: a member who collects the topic keeps that count.
    const Dictionary detail = ask("forum_getTopicDetail.action", {{"topicId", "1"}, {"projectDB", "prod"}});
    // Reply 50 and the new one make 2; the sub-reply is left out of the count.
    EXPECT_EQ(platform::integerForKey(detail, "replyCount"), 2);
}

TEST_F(ForumRecordTest, ANewTopicIsListedAndADeletedOneIsGone) {
    const Dictionary added = ask("forum_addTopic.action", {{"title", "新帖"},
                                                           {"content", "正文"},
                                                           {"sectionId", "301"},
                                                           {"memberId", "5001"},
                                                           {"pic", "http://x/p.png"}});
    EXPECT_EQ(platform::integerForKey(added, "isSuccess"), 1);
    const Dictionary mine = ask("forum_getTopicByPage.action", {{"memberId", "5001"}});
    ASSERT_EQ(titles(mine), (std::vector<std::string>{"新帖"}));
    // The id of a new topic is chosen by the record, so the test reads it from the list rather
    // than assuming a number.
    const std::string id = platform::stringForKey(mine["pageList"][0], "id");
    // The picture is sent as pic but read back from the detail as pic1.
    EXPECT_EQ(platform::stringForKey(
                  ask("forum_getTopicDetail.action", {{"topicId", id}, {"projectDB", "prod"}}), "pic1"),
              "http://x/p.png");

    EXPECT_EQ(platform::integerForKey(ask("forum_delTopic.action", {{"topicId", id}}), "status"), 1);
    EXPECT_TRUE(titles(ask("forum_getTopicByPage.action", {{"memberId", "5001"}})).empty());
    // Deleting the same topic again finds nothing and answers status 0, so a repeated request is
    // reported rather than taken for a success.
    EXPECT_EQ(platform::integerForKey(ask("forum_delTopic.action", {{"topicId", id}}), "status"), 0);
}

}  // namespace
}  // namespace vorn::demo
