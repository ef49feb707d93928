// The demo keeps the comments members write under articles and products for the run: the next read of
// that item's comments lists them first, and nothing else's.
#include <gtest/gtest.h>

#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/CommentRecords.h"
#include "tests/DemoServer/CommentTexts.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

// Runs CommentRecords over one member account, 5001, and plays the fixture server itself: the
// reply that kept comments are merged into is passed with each request. Kept comments live in
// record_ for the length of one test.
class CommentRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures_.write("members.json", R"({"demo": {"reply": {"id": "5001", "surname": "茶友小李"}}})");
        setup_ = {fixtures_.path(), [] {
                      return std::string("http://h");
                  }};
        // The record refers to these accounts, so they are made before it and, by the order of the
        // fields, outlive it.
        members_ = std::make_unique<MemberAccounts>(setup_);
        record_ = std::make_unique<CommentRecords>(*members_);
    }
    // `fixture` is the fixture's reply to a list (and any other action).
    Dictionary ask(const std::string& action, QueryParameters parameters,
                   std::string fixture = R"({"count": 1, "current": 1, "pageCount": 10,
                                             "pageList": [{"id": 1, "comment": "fixture"}]})") {
        // The fixture's reply is handed over as a callable, which the record can call when it
        // needs the rows to merge with. The text is captured by value, so the callable does not
        // depend on the parameter's lifetime.
        const auto reply = record_->answer({action, std::move(parameters), [fixture] {
                                                return platform::parseJson(fixture);
                                            }});
        return reply ? *reply : Dictionary();
    }
    // Uses ask's default fixture, so a list without kept comments reads as the single text
    // "fixture".
    std::vector<std::string> listed(QueryParameters parameters) {
        return commentTexts(ask("tabs_getCommentList.action", std::move(parameters)));
    }

    testing::TempFolder fixtures_;
    RunRecordsSetup setup_;
    std::unique_ptr<MemberAccounts> members_;
    std::unique_ptr<CommentRecords> record_;
};

TEST_F(CommentRecordsTest, AnAcceptedCommentIsListedFirstUnderItsOwnItemOnly) {
    const Dictionary sent =
        ask("tabs_addCommentCheckShield.action",
            {{"photoInfoTabId", "302"}, {"memberId", "5001"}, {"comment", " 好茶 "}, {"address", "杭州"}});
    EXPECT_EQ(platform::integerForKey(sent, "status"), 1);
    ask("tabs_addCommentCheckShield.action",
        {{"photoInfoTabId", "302"}, {"memberId", "5001"}, {"comment", "再来"}});

    const Dictionary page = ask("tabs_getCommentList.action", {{"photoInfoTabId", "302"}, {"current", "1"}});
    // The later comment comes first and the fixture's row last. The spaces around the first text
    // survive, although a text of white space alone is refused.
    EXPECT_EQ(listed({{"photoInfoTabId", "302"}, {"current", "1"}}),
              (std::vector<std::string>{"再来", " 好茶 ", "fixture"}));
    // The fixture's count of 1 plus the two kept comments.
    EXPECT_EQ(platform::integerForKey(page, "count"), 3);
    // Index 1 is the first comment sent, the one that carried an address; index 0 holds the one
    // sent after it.
    const Dictionary& newest = platform::valueAtIndex(platform::arrayForKey(page, "pageList"), 1);
    EXPECT_EQ(newest["memberVO"]["surname"], "茶友小李");
    EXPECT_EQ(platform::stringForKey(newest, "address"), "杭州");
    EXPECT_EQ(platform::stringForKey(newest, "photoInfoTabId"), "302");

    // Another article and a product of the same id show only the fixture; a later page is past them all.
    EXPECT_EQ(listed({{"photoInfoTabId", "303"}}), (std::vector<std::string>{"fixture"}));
    EXPECT_EQ(listed({{"productId", "302"}}), (std::vector<std::string>{"fixture"}));
    // The three rows fit on the first page of ten, so page 2 is empty and does not repeat the
    // fixture's row.
    EXPECT_EQ(listed({{"photoInfoTabId", "302"}, {"current", "2"}}), (std::vector<std::string>{}));

    EXPECT_EQ(platform::integerForKey(ask("tabs_addAppProductComment.action",
                                          {{"productId", "2001"}, {"memberId", "5001"}, {"comment", "好"}}),
                                      "status"),
              1);
    EXPECT_EQ(listed({{"productId", "2001"}}), (std::vector<std::string>{"好", "fixture"}));
}

// However many comments a run keeps, each page holds the list's own page size of them and then of the
// fixture's rows, and "count" and "pageCount" give the pages there are.
TEST_F(CommentRecordsTest, KeptCommentsArePagedWithTheFixturesRowsByTheListsPageSize) {
    // 23 kept comments and the fixture's 2 rows make 25, enough for two full pages and a third
    // that mixes both kinds.
    for (int i = 1; i <= 23; ++i) {
        ask("tabs_addAppProductComment.action",
            {{"productId", "2001"}, {"memberId", "5001"}, {"comment", "c" + std::to_string(i)}});
    }
    const std::string fixture = R"({"count": 2, "current": 1, "pageCount": 10,
                                    "pageList": [{"id": 1, "comment": "f1"}, {"id": 2, "comment": "f2"}]})";
    const auto page = [&](const char* current) {
        return ask("tabs_getCommentList.action", {{"productId", "2001"}, {"current", current}}, fixture);
    };
    struct Case {
        const char* current;
        std::vector<std::string> texts;
    };
    // With ten rows a page, page 2 covers rows 11 to 20, which are c13 down to c4. Page 3 has the
    // last three kept comments followed by f1 and f2, and page 4 would start at row 31, past the
    // 25 there are.
    const std::vector<Case> cases = {
        {"1", {"c23", "c22", "c21", "c20", "c19", "c18", "c17", "c16", "c15", "c14"}},
        {"2", {"c13", "c12", "c11", "c10", "c9", "c8", "c7", "c6", "c5", "c4"}},
        {"3", {"c3", "c2", "c1", "f1", "f2"}},
        {"4", {}},
        {"", {"c23", "c22", "c21", "c20", "c19", "c18", "c17", "c16", "c15", "c14"}},
    };
    for (const Case& asked : cases) {
        const Dictionary reply = page(asked.current);
        EXPECT_EQ(commentTexts(reply), asked.texts) << "page " << asked.current;
        // The count is the merged total on whichever page is asked for, 23 + 2 = 25, while
        // pageCount keeps the fixture's 10, the number of rows to a page.
        EXPECT_EQ(platform::integerForKey(reply, "count"), 25) << "page " << asked.current;
        EXPECT_EQ(platform::integerForKey(reply, "pageCount"), 10) << "page " << asked.current;
    }
    // The reply gives the page that was asked for, although the fixture says 1.
    EXPECT_EQ(platform::integerForKey(page("3"), "current"), 3);

    // A list whose fixture pages one comment at a time pages the kept ones so too.
    const Dictionary onePerPage =
        ask("tabs_getCommentList.action", {{"productId", "2001"}, {"current", "24"}},
            R"({"count": 1, "current": 1, "pageCount": 1,
                                          "pageList": [{"id": 1, "comment": "f1"}]})");
    EXPECT_EQ(commentTexts(onePerPage), (std::vector<std::string>{"f1"}));
    EXPECT_EQ(platform::integerForKey(onePerPage, "count"), 24);
    EXPECT_EQ(platform::integerForKey(onePerPage, "pageCount"), 1);
}

TEST_F(CommentRecordsTest, AnArticleCountsTheCommentsKeptUnderIt) {
    // Returns the optional as it is, without ask, because an empty one is the result under test:
    // the record leaves the article to the fixtures.
    const auto article = [this](const std::string& id) -> std::optional<Dictionary> {
        return record_->answer(
            {"tabs_getPhotoInfoTab.action", {{"tabContentId", id}}, [id] {
                 return Dictionary{{"id", id}, {"title", "如何冲泡乌龙"}, {"commentNum", 1}};
             }});
    };
    EXPECT_FALSE(article("302")) << "an article nobody commented on is the fixtures' own";

    ask("tabs_addCommentCheckShield.action",
        {{"photoInfoTabId", "302"}, {"memberId", "5001"}, {"comment", "好"}});
    ask("tabs_addCommentCheckShield.action",
        {{"photoInfoTabId", "302"}, {"memberId", "5001"}, {"comment", "再来"}});
    // Puts a comment under a product numbered 303, so that the article of the same number can be
    // shown to stay untouched below.
    ask("tabs_addAppProductComment.action", {{"productId", "303"}, {"memberId", "5001"}, {"comment", "好"}});

    const std::optional<Dictionary> commented = article("302");
    ASSERT_TRUE(commented);
    // The fixture's 1 plus the two comments kept under article 302; the other fields, such as the
    // title, pass through unchanged.
    EXPECT_EQ(platform::integerForKey(*commented, "commentNum"), 3);
    EXPECT_EQ(platform::stringForKey(*commented, "title"), "如何冲泡乌龙");
    EXPECT_FALSE(article("303")) << "a product's comment is not an article's";
}

TEST_F(CommentRecordsTest, RefusalsKeepNothingAndSayWhyUnderEachItemsKey) {
    // The reason for a refusal stands under "result" when an article is commented on and under
    // "reason" for a product, so each case names the key to look in.
    struct Case {
        std::string action;
        QueryParameters parameters;
        const char* refusalKey;
        const char* reason;
    };
    // Covers a request without a member, a member the accounts do not know, a blank text, and a
    // comment that names no article.
    const std::vector<Case> cases = {
        {"tabs_addCommentCheckShield.action",
         {{"photoInfoTabId", "302"}, {"comment", "x"}},
         "result",
         "请先登录"},
        {"tabs_addCommentCheckShield.action",
         {{"photoInfoTabId", "302"}, {"memberId", "9999"}, {"comment", "x"}},
         "result",
         "请先登录"},
        {"tabs_addCommentCheckShield.action",
         {{"photoInfoTabId", "302"}, {"memberId", "5001"}, {"comment", " \n"}},
         "result",
         "评论不能为空"},
        {"tabs_addCommentCheckShield.action",
         {{"memberId", "5001"}, {"comment", "x"}},
         "result",
         "评论的内容不存在"},
        {"tabs_addAppProductComment.action",
         {{"productId", "2001"}, {"memberId", "5001"}, {"comment", ""}},
         "reason",
         "评论不能为空"},
    };
    for (const Case& refused : cases) {
        const Dictionary reply = ask(refused.action, refused.parameters);
        EXPECT_EQ(platform::integerForKey(reply, "status"), 0) << refused.reason;
        EXPECT_EQ(platform::stringForKey(reply, refused.refusalKey), refused.reason);
    }
    // Both lists are back to the fixture's row alone, so a refused comment left no trace under
    // either item.
    EXPECT_EQ(listed({{"photoInfoTabId", "302"}}), (std::vector<std::string>{"fixture"}));
    EXPECT_EQ(listed({{"productId", "2001"}}), (std::vector<std::string>{"fixture"}));
}

}  // namespace
}  // namespace vorn::demo
