// The supply-and-demand board keeps the posts members publish for the run: the next read of the post's
// type, of its author's own posts and of its detail shows it, before the fixture's posts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/SupplyBoard.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

// The board tells requests apart by these action names; the list action is shared with the link
// tab, so there the tab's id decides as well.
constexpr const char* kPublish = "mctab_addPhotoInfoTab.action";
constexpr const char* kList = "mctab_searchPhotoInfo.action";
constexpr const char* kDetail = "tabs_getPhotoInfoTab.action";

// Each test gets a fresh folder, accounts and board, so posts published in one test are not seen
// by the next. Tests talk to the board through ask(), with publish() and titles() filling in the
// parameters they share.
class SupplyBoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two members, 5001 and 5002; an id outside these two, such as 9999, belongs to nobody and
        // cannot publish.
        fixtures_.write("members.json", R"({"demo": {"reply": {"id": "5001", "surname": "茶友小李"}},
                                            "lee": {"reply": {"id": "5002", "surname": "老李"}}})");
        members_ = std::make_unique<MemberAccounts>(RunRecordsSetup{fixtures_.path(), [] {
                                                                        return std::string("http://h");
                                                                    }});
        // The board is built on the accounts object itself, so the accounts must exist first.
        board_ = std::make_unique<SupplyBoard>(*members_);
    }

    // The board's answer; the fixture of a list holds one post of each type, whoever asks.
    std::optional<Dictionary> ask(const std::string& action, QueryParameters parameters) {
        // An empty optional means the board leaves the request to the fixtures. The callback
        // supplies the fixture's answer when the board wants to put its own posts before it; it
        // captures the action by copy, so it does not depend on the caller's string.
        return board_->answer({action, std::move(parameters), [action] {
                                   // The callback does not look at the parameters, so the type 2
                                   // post also turns up in lists of type 1 and of a member's own
                                   // posts. That is why the expectations below end with it.
                                   return action == kList ? Dictionary::parse(R"({"count": 1, "pageList": [
                                       {"id": 7001, "title": "出售明前龙井", "type": 2}]})")
                                                          : Dictionary();
                               }});
    }

    Dictionary publish(const std::string& memberId, const std::string& type, const std::string& title) {
        // A complete, acceptable post. If the board gave no answer, value_or yields an empty value
        // whose "isSuccess" is not true, so the caller's check fails instead of reading an empty
        // optional.
        return ask(kPublish, {{"customizeTabId", "1021"},
                              {"appId", "1001"},
                              {"pic", "http://h/Vornia/uploads/p.png"},
                              {"type", type},
                              {"detailDescription", "收购今年的白茶"},
                              {"title", title},
                              {"phone", "13800001001"},
                              {"memberId", memberId},
                              {"merchantId", "1"}})
            .value_or(Dictionary());
    }

    // Adds the board's own tab, so callers name only the filters and the page. Titles keep the
    // order of the answer, which the tests compare.
    std::vector<std::string> titles(QueryParameters parameters) {
        parameters.emplace("customizeTabId", "1021");
        const Dictionary page = ask(kList, std::move(parameters)).value_or(Dictionary());
        std::vector<std::string> listed;
        for (const Dictionary& post : platform::arrayForKey(page, "pageList")) {
            listed.push_back(platform::stringForKey(post, "title"));
        }
        return listed;
    }

    testing::TempFolder fixtures_;
    // Declared before the board, and so destroyed after it, because the board is built on these
    // accounts.
    std::unique_ptr<MemberAccounts> members_;
    std::unique_ptr<SupplyBoard> board_;
};

TEST_F(SupplyBoardTest, APublishedPostIsListedFirstInItsTypeAndItsAuthorsOwnPosts) {
    // Posts of different types and authors, so a list that ignored its filter would show the other
    // one too.
    EXPECT_EQ(publish("5001", "1", "求购福鼎白茶")["isSuccess"], true);
    EXPECT_EQ(publish("5002", "2", "出售白毫银针")["isSuccess"], true);

    using Titles = std::vector<std::string>;
    EXPECT_EQ(titles({{"supplyAndDemand", "1"}, {"current", "1"}}), (Titles{"求购福鼎白茶", "出售明前龙井"}));
    EXPECT_EQ(titles({{"supplyAndDemand", "2"}, {"current", "1"}}), (Titles{"出售白毫银针", "出售明前龙井"}));
    // No type is given here: the author's id alone selects the posts.
    EXPECT_EQ(titles({{"memberId", "5001"}, {"current", "1"}}), (Titles{"求购福鼎白茶", "出售明前龙井"}));
    // A search word narrows the kept posts as the fixture's; another board tab has none of them.
    EXPECT_EQ(titles({{"supplyAndDemand", "1"}, {"searchKey", " 白茶"}}), Titles{"求购福鼎白茶"});
    // The count of 1 is the fixture's post alone; the post kept under tab 1021 is not added to it.
    EXPECT_EQ(ask(kList, {{"customizeTabId", "1099"}, {"supplyAndDemand", "1"}})->at("count"), 1);
    // The link tab reads the same action by its tab alone: the fixtures answer it.
    EXPECT_FALSE(ask(kList, {{"customizeTabId", "1033"}, {"current", "1"}}));

    // The board gives the post its id, so the test takes it from the list, where the newest post
    // stands at index 0.
    const Dictionary listed = platform::valueAtIndex(
        platform::arrayForKey(*ask(kList, {{"customizeTabId", "1021"}, {"memberId", "5001"}}), "pageList"),
        0);
    const auto detail = ask(kDetail, {{"tabContentId", platform::stringForKey(listed, "id")}});
    ASSERT_TRUE(detail);
    // List and detail must show the same record, field for field.
    EXPECT_EQ(*detail, listed);
    // Some parameters come back under other names: the title is also the itemName, and the
    // uploaded "pic" is picture1.
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, const char*>>{{"title", "求购福鼎白茶"},
                                                          {"itemName", "求购福鼎白茶"},
                                                          {"picture1", "http://h/Vornia/uploads/p.png"},
                                                          {"detailDescription", "收购今年的白茶"},
                                                          {"phone", "13800001001"},
                                                          {"memberId", "5001"},
                                                          {"type", "1"}}) {
        EXPECT_EQ(platform::stringForKey(*detail, key), value) << key;
    }
    EXPECT_EQ(platform::stringForKey(*detail, "createDate").size(), 10u);  // yyyy-MM-dd
    EXPECT_FALSE(ask(kDetail, {{"tabContentId", "7001"}}));                // the fixture's post and articles
}

// Ten published posts and the fixture's one make eleven: the first page holds 茶9 down to 茶0, and
// the fixture's post moves to the second.
TEST_F(SupplyBoardTest, TheListsArePagedTenToAPage) {
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(publish("5001", "2", "茶" + std::to_string(i))["isSuccess"], true);
    }
    const std::vector<std::string> first = titles({{"supplyAndDemand", "2"}, {"current", "1"}});
    // Stops the test here if the page is short, as front() on an empty list is undefined.
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first.front(), "茶9");
    EXPECT_EQ(titles({{"supplyAndDemand", "2"}, {"current", "2"}}), std::vector<std::string>{"出售明前龙井"});
    // The count covers all pages, not the ten posts of the one returned; without "current" the
    // list is still answered.
    EXPECT_EQ(ask(kList, {{"customizeTabId", "1021"}, {"supplyAndDemand", "2"}})->at("count"), 11);
}

TEST_F(SupplyBoardTest, APostWithoutAMemberTypeTitlePhoneOrTextIsRefusedAndNotListed) {
    // Each row spoils one field of an otherwise filled-in post. A space or a line break counts as
    // empty, and type 3 is neither of the two types in use.
    const std::vector<QueryParameters> refused = {
        {{"memberId", "9999"}}, {{"memberId", ""}}, {{"type", "3"}},
        {{"title", " "}},       {{"phone", ""}},    {{"detailDescription", "\n"}},
    };
    for (const QueryParameters& change : refused) {
        QueryParameters parameters = {{"customizeTabId", "1021"}, {"type", "1"},
                                      {"detailDescription", "d"}, {"title", "t"},
                                      {"phone", "138"},           {"memberId", "5001"}};
        for (const auto& [name, value] : change) {
            // The old value has to go first: emplace does not replace an entry that is already
            // there.
            parameters.erase(name);
            parameters.emplace(name, value);
        }
        SCOPED_TRACE(change.begin()->first + "=" + change.begin()->second);
        const auto reply = ask(kPublish, parameters);
        // A refusal is still an answer of the board, with a message for the member, and not a
        // request left to the fixtures.
        ASSERT_TRUE(reply);
        EXPECT_EQ((*reply)["isSuccess"], false);
        EXPECT_FALSE(platform::stringForKey(*reply, "msg").empty());
    }
    // After six refusals the list holds the fixture's post alone.
    EXPECT_EQ(titles({{"supplyAndDemand", "1"}}), std::vector<std::string>{"出售明前龙井"});
}

}  // namespace
}  // namespace vorn::demo
