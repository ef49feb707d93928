/*
 * Checks how a tab id, a page number and an optional filter become a request: its action, its
 * parameters and the key its reply is cached under. One table of cases runs through
 * merchantListQuery with tab 1007 and page 2. The rows settle which kind of filter wins when
 * several are named, and that a blank province counts as absent while a name keeps its blanks.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Merchant/MerchantListQuery.h"

namespace vorn::testing {
namespace {

using merchant::merchantListQuery;
using platform::Dictionary;

struct QueryCase {
    const char* name;
    // No filter and an empty filter are different inputs: the first asks for all branches, the
    // second goes to the search action with no extra parameters.
    std::optional<Dictionary> filter;
    const char* action;
    Dictionary filterParams;  // besides customizeTabId, current and advertisement
    // The filter parameters as a percent-encoded query string, then | and the tab id; without a
    // filter, the bare tab id. An empty filter thus gives |1007, not 1007.
    const char* cacheKey;
};

TEST(MerchantListQueryTest, OneKindOfFilterIsSentInTheOrderOfPrecedence) {
    const std::vector<QueryCase> cases = {
        {"no filter", std::nullopt, "mctab_getAllBranchInfoByPage.action", Dictionary::object(), "1007"},
        {"a filter naming nothing", Dictionary::object(), "mctab_searchBranchInfo.action",
         Dictionary::object(), "|1007"},
        {"a district",
         Dictionary{{"area", "51"}},
         "mctab_searchBranchInfo.action",
         {{"area", "51"}},
         "area=51|1007"},
        {"a province of the same id",
         Dictionary{{"provinceId", "51"}},
         "mctab_searchBranchInfo.action",
         {{"provinceId", "51"}},
         "provinceId=51|1007"},
        {"a blank province beside a city",
         Dictionary{{"provinceId", "  "}, {"cityId", 3301}},
         "mctab_searchBranchInfo.action",
         {{"cityId", "3301"}},
         "cityId=3301|1007"},
        {"the whole category",
         Dictionary{{"categoryId", "C1"}, {"level", "1"}},
         "mctab_searchBranchInfo.action",
         {{"level", "1"}, {"categoryId", "C1"}},
         "level=1&categoryId=C1|1007"},
        {"a place before a name",
         Dictionary{{"branchName", "湖滨"}, {"area", "51"}},
         "mctab_searchBranchInfo.action",
         {{"area", "51"}},
         "area=51|1007"},
        {"a name with its blanks",
         Dictionary{{"branchName", " 湖滨 "}},
         "mctab_searchBranchInfo.action",
         {{"branchName", " 湖滨 "}},
         "branchName=%20%E6%B9%96%E6%BB%A8%20|1007"},
    };
    for (const QueryCase& each : cases) {
        SCOPED_TRACE(each.name);
        const auto query = merchantListQuery("1007", 2, each.filter);
        EXPECT_STREQ(query.action, each.action);
        Dictionary expected = {{"customizeTabId", "1007"}, {"current", "2"}, {"advertisement", "1"}};
        expected.update(each.filterParams);
        EXPECT_EQ(query.params, expected);
        // The tab id has to come first in the parameters; in sorted order advertisement would
        // lead.
        EXPECT_EQ(query.params.begin().key(), "customizeTabId");
        EXPECT_EQ(query.cacheKey, each.cacheKey);
    }
}

}  // namespace
}  // namespace vorn::testing
