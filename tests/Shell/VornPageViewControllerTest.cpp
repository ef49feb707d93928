/*
 * Checks how a paged screen works out its page numbers from a reply and when it asks for the next
 * page. The total is the row count divided by the page size, rounded up; total, current page and
 * number of rows held then decide whether reaching a row calls for more.
 */
#include <gtest/gtest.h>

#include "Classes/Screens/VornPageViewController.h"

namespace vorn {
namespace {

using platform::Dictionary;

struct PageCase {
    const char* reply;
    // Set before the reply is read, so a total left alone (7 stays 7) can be told from a computed
    // one.
    std::int64_t totalBefore;
    std::int64_t total;
    std::int64_t current;
};

TEST(VornPageViewControllerTest, PageFieldsOfAReply) {
    // 25 rows at 10 a page make 3 pages and 10 rows exactly 1. Zero rows still count as 1 page,
    // replacing the earlier 5.
    const PageCase cases[] = {
        {R"({"count":25,"pageCount":10,"current":2})", 0, 3, 2},
        {R"({"count":10,"pageCount":10,"current":1})", 0, 1, 1},
        {R"({"count":0,"pageCount":10})", 5, 1, 0},
        {R"({"count":"31","pageCount":"10","current":"4"})", 0, 4, 4},  // numeric texts count as numbers
        {R"({"count":25,"pageCount":0,"current":2})", 7, 7, 2},         // no page size: pages unchanged
        {R"({"count":25,"current":2})", 7, 7, 2},
        {R"({"pageCount":10})", 7, 7, 0},  // a missing count changes nothing
        {"null", 7, 7, 0},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.reply);
        VornPageViewController screen;
        screen.setTotalPage(c.totalBefore);
        screen.filterPageInfomation(Dictionary::parse(c.reply));
        EXPECT_EQ(screen.totalPage(), c.total);
        EXPECT_EQ(screen.currentPage(), c.current);
    }
}

TEST(VornPageViewControllerTest, NextPageOnlyAtTheLastRowWhilePagesRemain) {
    VornPageViewController screen;
    // Three rows make 2 the last index, so row 1 is one too early.
    screen.appendDataSource(Dictionary::parse(R"([{"id":1},{"id":2},{"id":3}])"));
    screen.setTotalPage(3);
    screen.setCurrentPage(1);
    EXPECT_TRUE(screen.shouldLoadNextPage(2, 0));
    EXPECT_TRUE(screen.shouldLoadNextPage(2, 50));  // the minimum row is not looked at
    EXPECT_FALSE(screen.shouldLoadNextPage(1, 0));
    screen.setCurrentPage(3);
    EXPECT_FALSE(screen.shouldLoadNextPage(2, 0));
}

}  // namespace
}  // namespace vorn
