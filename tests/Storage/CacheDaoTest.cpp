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
    cache().save("tabs_getPhotoInfoTab.action", "42", 1, R"({"DataList":[]})");
    cache().save("tabs_getAnimation.action", "42", 1, "{}");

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

TEST_F(CacheDaoTest, EmptyKeyStoresAndFindsNothing) {
    cache().save("a.action", "", 1, "{}");
    EXPECT_TRUE(cache().queryAll(VornCacheDao::kTable).empty());
    EXPECT_TRUE(cache().load("a.action", "").empty());
    EXPECT_TRUE(cache().load("").empty());
}

TEST_F(CacheDaoTest, SavesWithoutClearingAccumulateInPageOrder) {
    cache().save("a.action", "k", 2, "second");
    cache().save("a.action", "k", 1, "first");
    EXPECT_EQ(jsonTexts(cache().load("a.action", "k")), (std::vector<std::string>{"first", "second"}));
}

TEST_F(CacheDaoTest, QuotesAndBlankTexts) {
    cache().save("it's.action", "O'Brien", 1, "   \n");
    const Rows rows = cache().load("it's.action", "O'Brien");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["json"], "");  // blank replies are stored empty
    cache().clearAll("it's.action", "O'Brien");
    EXPECT_TRUE(cache().load("O'Brien").empty());

    cache().save("a.action", "k", 1, "{}");
    VornCacheDao::clear();
    EXPECT_TRUE(cache().queryAll(VornCacheDao::kTable).empty());
}

}  // namespace
}  // namespace vorn
