#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Dictionary;

class CacheDaoTest : public testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        VornCacheDao::initDao();
    }
    VornCacheDao& cache() { return VornCacheDao::sharedDao(); }
    static std::vector<std::string> jsonTexts(const Rows& rows) {
        std::vector<std::string> texts;
        for (const Dictionary& row : rows) {
            texts.push_back(platform::stringForKey(row, "json"));
        }
        return texts;
    }
};

TEST_F(CacheDaoTest, RowsAreKeptPerActionAndKey) {
    cache().append("tabs_getPhotoInfoTab.action", "42", R"({"DataList":[]})");
    cache().replace("tabs_getAnimation.action", "42", "{}");

    const Rows rows = cache().load("tabs_getPhotoInfoTab.action", "42");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Dictionary{{"id", 1},
                                   {"url", "tabs_getPhotoInfoTab.action"},
                                   {"tabid", "42"},
                                   {"json", R"({"DataList":[]})"},
                                   {"currentpage", 1}}));
    EXPECT_EQ(cache().load("42").size(), 2u);

    cache().clearAll("tabs_getPhotoInfoTab.action", "42");
    EXPECT_TRUE(cache().load("tabs_getPhotoInfoTab.action", "42").empty());
    EXPECT_EQ(jsonTexts(cache().load("tabs_getAnimation.action", "42")), (std::vector<std::string>{"{}"}));
    cache().clearAll("42");
    EXPECT_TRUE(cache().load("42").empty());
}

TEST_F(CacheDaoTest, ReplacingTakesEveryPageOfTheKeyAndUndoesItselfOnAFailure) {
    cache().append("a.action", "k", "old first");
    cache().append("a.action", "k", "old second");
    cache().append("b.action", "k", "other action");
    cache().append("a.action", "j", "other key");

    EXPECT_TRUE(cache().replace("a.action", "k", "new"));
    EXPECT_EQ(jsonTexts(cache().load("a.action", "k")), (std::vector<std::string>{"new"}));
    EXPECT_EQ(platform::integerForKey(cache().load("a.action", "k")[0], "currentpage"), 1);
    EXPECT_EQ(jsonTexts(cache().load("b.action", "k")), (std::vector<std::string>{"other action"}));
    EXPECT_EQ(jsonTexts(cache().load("a.action", "j")), (std::vector<std::string>{"other key"}));

    // An insert that fails after the delete ran leaves the stored reply as it was.
    platform::Database database(cache().db()->path());
    ASSERT_TRUE(database.open());
    ASSERT_TRUE(database.executeUpdate(
        "CREATE TRIGGER refuse BEFORE INSERT ON tb_cachedData WHEN NEW.json = 'refused' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(cache().replace("a.action", "k", "refused"));
    EXPECT_EQ(jsonTexts(cache().load("a.action", "k")), (std::vector<std::string>{"new"}));
    EXPECT_TRUE(cache().replace("a.action", "k", "accepted again"));
    EXPECT_EQ(jsonTexts(cache().load("a.action", "k")), (std::vector<std::string>{"accepted again"}));

    EXPECT_FALSE(cache().replace("a.action", "", "{}"));
    EXPECT_TRUE(cache().load("a.action", "").empty());

    // An append that fails leaves the rows as they were, too.
    EXPECT_FALSE(cache().append("a.action", "k", "refused"));
    EXPECT_EQ(jsonTexts(cache().load("a.action", "k")), (std::vector<std::string>{"accepted again"}));
}

// Every save keeps the cache within its bound, counted over its own rows and their replies' bytes, the
// oldest rows going first and the newest always staying; a list that appends every page it is given is
// bounded like a screen that replaces its one reply.
TEST_F(CacheDaoTest, EverySaveKeepsTheCacheWithinItsBoundDroppingTheOldestRows) {
    constexpr std::int64_t kRoomy = 1'000'000'000;
    struct Case {
        std::int64_t maxEntries;
        std::int64_t maxBytes;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {10, kRoomy, {"a", "bb", "ccc", "dddd"}},
        {4, kRoomy, {"a", "bb", "ccc", "dddd"}},
        {2, kRoomy, {"ccc", "dddd"}},
        {0, kRoomy, {"dddd"}},
        {10, 7, {"ccc", "dddd"}},
        {10, 3, {"dddd"}},  // longer than the bound alone, and the newest
    };
    for (const bool appending : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << (appending ? "appending, " : "replacing, ") << c.maxEntries
                                              << " entries, " << c.maxBytes << " bytes");
            VornCacheDao::clear();
            cache().setBound({.entries = c.maxEntries, .bytes = c.maxBytes});
            for (const char* text : {"a", "bb", "ccc", "dddd"}) {
                ASSERT_TRUE(appending ? cache().append("a.action", "k", text)
                                      : cache().replace("a.action", text, text));
                const VornCacheDao::Totals totals = cache().totals();
                EXPECT_TRUE(totals.entries == 1 ||
                            (totals.entries <= c.maxEntries && totals.bytes <= c.maxBytes))
                    << "after " << text << ": " << totals.entries << " entries, " << totals.bytes << " bytes";
            }
            EXPECT_EQ(jsonTexts(cache().queryAll(VornCacheDao::kTable)), c.kept);
        }
    }
    cache().setBound({});
}

// The rest of the database (the chat's history, say) never counts against the cache: a megabyte of other
// rows once made every save drop the cache to its newest reply.
TEST_F(CacheDaoTest, OnlyTheCachesOwnRepliesCountAgainstItsBytes) {
    ASSERT_TRUE(cache().db()->executeUpdate("CREATE TABLE chat_history(message text)"));
    for (int message = 0; message < 64; ++message) {
        ASSERT_TRUE(cache().db()->executeUpdate("INSERT INTO chat_history VALUES (?)",
                                                {std::string(16 * 1024, 'm')}));
    }
    cache().setBound({.entries = 100, .bytes = 64 * 1024});
    const std::string reply(1'000, 'r');
    for (int save = 0; save < 40; ++save) {
        ASSERT_TRUE(cache().replace("a.action", std::to_string(save), reply));
    }
    EXPECT_EQ(cache().totals().entries, 40);
    EXPECT_EQ(cache().totals().bytes, 40'000);
    EXPECT_EQ(cache().queryAll(VornCacheDao::kTable).size(), 40u);
    cache().setBound({});
}

// A cache found far over its bound (an older build's, or a smaller bound) is never trimmed at once inside
// a screen's save: each save drops a few of its oldest rows, until the cache is within the bound again.
TEST_F(CacheDaoTest, ACacheFoundOverItsBoundShrinksByAFewRowsAtEachSave) {
    for (int row = 0; row < 300; ++row) {
        ASSERT_TRUE(cache().append("a.action", "old", std::to_string(row)));
    }
    cache().setBound({.entries = 10, .bytes = 1'000'000});
    std::int64_t entries = cache().totals().entries;
    int saves = 0;
    while (entries > 10) {
        ASSERT_LT(++saves, 300);
        ASSERT_TRUE(cache().replace("a.action", std::to_string(saves), "new"));
        const std::int64_t now = cache().totals().entries;
        EXPECT_GE(now, entries + 1 - VornCacheDao::kMostDroppedPerSave) << "save " << saves;
        EXPECT_LT(now, entries) << "save " << saves;
        entries = now;
    }
    EXPECT_EQ(static_cast<std::int64_t>(cache().queryAll(VornCacheDao::kTable).size()), entries);
    const Rows newest = cache().load("a.action", std::to_string(saves));
    ASSERT_EQ(newest.size(), 1u);
    cache().setBound({});
}

// The totals follow every change, whoever makes it, and a database of an older build (rows, but no sizes)
// is counted at its next opening.
TEST_F(CacheDaoTest, TotalsFollowEveryChangeAndAreCountedForAnOlderDatabase) {
    ASSERT_TRUE(cache().replace("a.action", "k", "你好"));  // six bytes, two characters
    ASSERT_TRUE(cache().append("a.action", "j", "four"));
    ASSERT_TRUE(cache().replace("a.action", "k", "ab"));
    EXPECT_EQ(cache().totals().entries, 2);
    EXPECT_EQ(cache().totals().bytes, 6);
    ASSERT_TRUE(
        cache().db()->executeUpdate("UPDATE tb_cachedData SET json = 'longer text' WHERE tabid = 'j'"));
    EXPECT_EQ(cache().totals().bytes, 13);
    cache().clearAll("j");
    EXPECT_EQ(cache().totals().entries, 1);
    EXPECT_EQ(cache().totals().bytes, 2);

    for (const char* statement :
         {"DROP TRIGGER tb_cachedData_counted", "DROP TRIGGER tb_cachedData_uncounted",
          "DROP TRIGGER tb_cachedData_recounted", "DROP TABLE tb_cachedDataSizes",
          "DROP TABLE tb_cachedDataTotals"}) {
        ASSERT_TRUE(cache().db()->executeUpdate(statement)) << statement;
    }
    ASSERT_TRUE(cache().db()->executeUpdate(
        "INSERT INTO tb_cachedData (url, tabid, json, currentpage) VALUES ('a.action', 'old', '12345', 1)"));
    VornCacheDao::initDao();
    EXPECT_EQ(cache().totals().entries, 2);
    EXPECT_EQ(cache().totals().bytes, 7);
    EXPECT_EQ(jsonTexts(cache().load("a.action", "old")), (std::vector<std::string>{"12345"}));
    VornCacheDao::clear();
    EXPECT_EQ(cache().totals().entries, 0);
    EXPECT_EQ(cache().totals().bytes, 0);
}

// A reply longer than the reply bound is never stored, and one found stored (a damaged row) is refused
// unread, logged once and removed; the bound counts bytes, not characters.
TEST_F(CacheDaoTest, RepliesOverTheReplyBoundAreNeitherStoredNorRead) {
    const std::string withinBound(100, 'x');
    const std::string overBound(101, 'x');
    std::string wide;
    for (int character = 0; character < 40; ++character) {
        wide += "茶";  // 40 characters, 120 bytes
    }
    cache().setBound({.replyBytes = 100});
    ASSERT_TRUE(cache().replace("a.action", "k", withinBound));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache().replace("a.action", "k", overBound));
    EXPECT_FALSE(cache().append("a.action", "j", wide));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("101 bytes"), std::string::npos) << log;
    // The reply it would have replaced is no longer the last one: it is forgotten too.
    EXPECT_TRUE(cache().load("k").empty());
    EXPECT_TRUE(cache().load("j").empty());

    cache().setBound({});
    ASSERT_TRUE(cache().append("a.action", "k", "kept"));
    ASSERT_TRUE(cache().append("a.action", "k", wide));
    ASSERT_TRUE(cache().append("a.action", "k", withinBound));
    cache().setBound({.replyBytes = 100});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(jsonTexts(cache().load("a.action", "k")), (std::vector<std::string>{"kept", withinBound}));
    EXPECT_EQ(jsonTexts(cache().load("k")), (std::vector<std::string>{"kept", withinBound}));
    const std::string refusal = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(refusal.find("refused as damaged"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("refused as damaged"), refusal.rfind("refused as damaged")) << refusal;
    EXPECT_EQ(cache().totals().entries, 2);
    cache().setBound({});
}

TEST_F(CacheDaoTest, EmptyKeyStoresAndFindsNothing) {
    EXPECT_FALSE(cache().append("a.action", "", "{}"));
    EXPECT_TRUE(cache().queryAll(VornCacheDao::kTable).empty());
    EXPECT_TRUE(cache().load("a.action", "").empty());
    EXPECT_TRUE(cache().load("").empty());
}

TEST_F(CacheDaoTest, AppendedRowsFollowInTheOrderWritten) {
    for (const char* text : {"first", "second", "third"}) {
        ASSERT_TRUE(cache().append("a.action", "k", text));
    }
    EXPECT_EQ(jsonTexts(cache().load("a.action", "k")),
              (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(cache().replace("a.action", "k", "fresh"));
    EXPECT_EQ(jsonTexts(cache().load("a.action", "k")), (std::vector<std::string>{"fresh"}));
}

TEST_F(CacheDaoTest, QuotesAndBlankTexts) {
    cache().append("it's.action", "O'Brien", "   \n");
    const Rows rows = cache().load("it's.action", "O'Brien");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["json"], "");  // blank replies are stored empty
    cache().clearAll("it's.action", "O'Brien");
    EXPECT_TRUE(cache().load("O'Brien").empty());

    cache().append("a.action", "k", "{}");
    VornCacheDao::clear();
    EXPECT_TRUE(cache().queryAll(VornCacheDao::kTable).empty());
}

}  // namespace
}  // namespace vorn
