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

TEST_F(CacheDaoTest, TrimmingDropsTheOldestEntriesPastEitherBoundButNeverTheNewest) {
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
        {10, 0, {"dddd"}},  // the file is always larger than nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.maxEntries << " entries, " << c.maxBytes << " bytes");
        VornCacheDao::clear();
        for (const char* text : {"a", "bb", "ccc", "dddd"}) {
            ASSERT_TRUE(cache().replace("a.action", text, text));
        }
        EXPECT_TRUE(cache().trim(c.maxEntries, c.maxBytes));
        EXPECT_EQ(jsonTexts(cache().queryAll(VornCacheDao::kTable)), c.kept);
    }
}

// Both saves keep the cache within its bound: a list that appends every page it is given is trimmed like
// a screen that replaces its one reply, the oldest entries going first.
TEST_F(CacheDaoTest, EverySaveKeepsTheCacheWithinItsBound) {
    constexpr std::int64_t kRoomy = 1'000'000'000;
    for (const bool appending : {false, true}) {
        SCOPED_TRACE(appending ? "appending" : "replacing");
        VornCacheDao::clear();
        cache().setBound({.entries = 5, .bytes = kRoomy});
        // The bound is checked every kTrimEvery rows written: the 128th row is such a check.
        for (std::int64_t save = 1; save <= 2 * VornCacheDao::kTrimEvery; ++save) {
            const std::string text = std::to_string(save);
            ASSERT_TRUE(appending ? cache().append("a.action", "k", text)
                                  : cache().replace("a.action", text, text));
        }
        const std::vector<std::string> kept = jsonTexts(cache().queryAll(VornCacheDao::kTable));
        EXPECT_EQ(kept, (std::vector<std::string>{"124", "125", "126", "127", "128"}));
    }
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
