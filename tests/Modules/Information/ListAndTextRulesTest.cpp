/*
 * Tables of cases for the rules applied to page replies, text and links, run on plain values
 * without a server or a screen. Pages are merged into a list by record id, either from scratch or
 * with an index kept between pages, and the second way is held against the first. Display units,
 * checked on their own, are the measure by which share texts are then cut to their limit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Classes/Screens/PageReplies.h"
#include "Classes/Screens/PlainText.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Screens/WebLinks.h"

namespace vorn::testing {
namespace {

using platform::Dictionary;

TEST(PageRulesTest, PageNumbersComeFromCountPerPageAndCurrent) {
    struct Case {
        const char* reply;
        std::optional<std::int64_t> current;
        std::optional<std::int64_t> total;
    };
    // The total is count divided by pageCount, rounded up: 25 records at 10 per page give 3 pages,
    // 21 also give 3, and an empty list still has 1. Numbers sent as strings count too. A missing
    // or null count, or a pageCount of 0, leaves the total unset without affecting the current
    // page.
    const Case cases[] = {
        {R"({"count":25,"pageCount":10,"current":2})", 2, 3},
        {R"({"count":10,"pageCount":10})", std::nullopt, 1},
        {R"({"count":0,"pageCount":10,"current":"1"})", 1, 1},
        {R"({"count":"21","pageCount":"10"})", std::nullopt, 3},
        {R"({"count":25,"pageCount":0,"current":1})", 1, std::nullopt},
        {R"({"pageCount":10})", std::nullopt, std::nullopt},
        {R"({"count":null,"pageCount":10,"current":null})", std::nullopt, std::nullopt},
        {R"([1,2])", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const screens::PageNumbers numbers = screens::pageNumbersOf(Dictionary::parse(c.reply));
        EXPECT_EQ(numbers.current, c.current);
        EXPECT_EQ(numbers.total, c.total);
    }
}

TEST(PageRulesTest, MergingReplacesRecordsOfTheSameIdInPlaceAndAppendsTheRest) {
    struct Case {
        const char* rows;
        const char* page;
        const char* merged;
    };
    // Ids match across number and string, so "2" replaces 2, and the whole record is taken over,
    // its string id included. An id repeated within one page replaces the record just added. A
    // null page changes nothing.
    const Case cases[] = {
        {R"([{"id":1,"v":"a"},{"id":2,"v":"b"}])", R"([{"id":"2","v":"B"},{"id":3,"v":"c"}])",
         R"([{"id":1,"v":"a"},{"id":"2","v":"B"},{"id":3,"v":"c"}])"},
        {R"([])", R"([{"id":1},{"id":1,"v":"again"}])", R"([{"id":1,"v":"again"}])"},
        {R"([{"id":1}])", R"(null)", R"([{"id":1}])"},
        // A record without an id is never one already listed.
        {R"([{"v":"no id"}])", R"([{"v":"also none"},{"id":null}])",
         R"([{"v":"no id"},{"v":"also none"},{"id":null}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Dictionary rows = Dictionary::parse(c.rows);
        screens::mergeById(rows, Dictionary::parse(c.page));
        EXPECT_EQ(rows, Dictionary::parse(c.merged));
    }
}

// The index kept between pages must merge exactly as a merge from scratch would, whatever happened to
// the rows between two pages, and the first position it says it changed must leave the rows before it
// as they were (a list reloads only the rows from there on).
TEST(PageRulesTest, AnIndexKeptBetweenPagesMergesAsAFreshMergeDoes) {
    struct Step {
        const char* what;
        std::function<void(Dictionary& rows, screens::RowsById& index)> changeRows;
        const char* page;
        std::size_t firstChanged;
    };
    // What the index hears when the list is replaced: nothing, so it has to notice by itself; to
    // forget what it knew; or to index the new rows at once.
    enum class Tells { Nothing, Forget, Index };
    const auto assign = [](const char* rows, Tells tells) {
        return [rows, tells](Dictionary& listed, screens::RowsById& index) {
            listed = Dictionary::parse(rows);
            if (tells == Tells::Forget) {
                index.forget();
            } else if (tells == Tells::Index) {
                // Indexing here lets the next merge report 1 instead of 0: in [1,2], id 3 is
                // appended and id 2 is replaced at position 1.
                index.index(listed);
            }
        };
    };
    const auto unchanged = [](Dictionary&, screens::RowsById&) {
    };
    // Rows and index carry over from step to step, so the order matters. With a valid index the
    // exact position is reported: the second page replaces id 2 at position 1 of [1,2,3]. After an
    // unannounced change or a forget(), the answer is 0 even if the changed row lies further on,
    // as in the third step, where id 4 sits at position 1.
    const Step steps[] = {
        {"first page", unchanged, R"([{"id":1},{"id":2},{"id":3}])", 0},
        {"next page, one repeated", unchanged,
         R"([{"id":4},{"id":"2","v":"B"},{"id":5},{"id":4,"v":"again"}])", 1},
        {"rows shortened behind its back", assign(R"([{"id":5},{"id":4}])", Tells::Nothing),
         R"([{"id":4,"v":"x"}])", 0},
        {"rows grown behind its back",
         [](Dictionary& rows, screens::RowsById&) {
             rows.push_back(Dictionary{{"id", 9}});
         },
         R"([{"id":9,"v":"nine"}])", 0},
        {"same ends, another middle, told", assign(R"([{"id":5},{"id":7},{"id":8},{"id":6}])", Tells::Forget),
         R"([{"id":7,"v":"seven"}])", 0},
        {"a record moved behind its back",
         [](Dictionary& rows, screens::RowsById&) { std::swap(rows[1], rows[2]); },
         R"([{"id":8,"v":"eight"},{"id":7,"v":"again"}])", 0},
        {"records without ids", unchanged, R"([{"v":"none"},{"id":null},{"id":10}])", 4},
        {"rows set and indexed", assign(R"([{"id":1},{"id":2}])", Tells::Index), R"([{"id":3},{"id":2}])", 1},
        {"a page appended after it", unchanged, R"([{"id":4},{"id":5}])", 3},
        {"rows not a list", assign("null", Tells::Nothing), R"([{"id":1}])", 0},
    };
    Dictionary rows = Dictionary::array();
    Dictionary expected = Dictionary::array();
    screens::RowsById index;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.changeRows(rows, index);
        // The expected rows get the same change with a throwaway index, so nothing remembered can
        // influence the merge from scratch.
        screens::RowsById ignored;
        step.changeRows(expected, ignored);
        const Dictionary before = rows;
        const std::size_t firstChanged = index.merge(rows, Dictionary::parse(step.page));
        screens::mergeById(expected, Dictionary::parse(step.page));
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(firstChanged, step.firstChanged);
        for (std::size_t position = 0; position < firstChanged; ++position) {
            EXPECT_EQ(rows[position], before[position]) << "at " << position;
        }
    }
}

TEST(TextRulesTest, TheTwoWaysOfMakingHtmlPlain) {
    struct Case {
        Dictionary text;
        const char* forShare;
        const char* forCell;
    };
    // The share form also removes entities, which leaves two blanks in "Teahouse  more", but keeps
    // blanks at the ends. The cell form keeps entities and trims the ends. Text made of blanks
    // alone passes through both unchanged.
    const Case cases[] = {
        {"  \t ", "  \t ", "  \t "},
        {"<p>Hello</p>\n<br/>", "Hello", "Hello"},
        {" <p>Hello</p> <p>world</p> ", " Hello world ", "Hello world"},
        {"Tea&nbsp;house &amp; more", "Teahouse  more", "Tea&nbsp;house &amp; more"},
        {"a<br>b<br/>c", "abc", "abc"},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.dump());
        EXPECT_EQ(screens::plainShareText(platform::stringValue(c.text)), c.forShare);
        EXPECT_EQ(screens::plainCellText(c.text), c.forCell);
    }
    EXPECT_EQ(screens::plainCellText(platform::absentValue()), "");
}

TEST(TextRulesTest, DisplayUnitsCountAsciiAndBlanksAsHalves) {
    struct Case {
        const char* text;
        std::int64_t units;
    };
    // An ASCII character weighs half a unit and the sum is rounded up: "a b c d e" has nine, so
    // 4.5 becomes 5. Blanks count beside other text, as in "  茶  " with 1 + 2 = 3, but blanks
    // alone give 0.
    const Case cases[] = {{"", 0},     {"   \t", 0},  {"abc", 2},       {"ab", 1}, {"茶", 1},
                          {"茶 a", 2}, {"好茶叶", 3}, {"a b c d e", 5}, {"😀", 2},  {"  茶  ", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(screens::displayUnits(c.text), c.units);
    }
}

TEST(TextRulesTest, ShareTextsAreFittedToTheirLimit) {
    const std::string tail = ",想了解更多内容，欢迎到各大应用市场搜索下载\"茶馆\"!";
    constexpr std::int64_t kTailUnits = 25;  // 23 Chinese characters, four ASCII ones
    ASSERT_EQ(screens::displayUnits(tail), kTailUnits);

    // Short: the plain form of the whole, tags removed once more.
    EXPECT_EQ(screens::fitShareText("龙井 <b>新茶</b>", tail, 140), "龙井 新茶" + tail);

    // A long Chinese body: its shortest beginning reaching the limit less the tail less 3, then the dots.
    std::string body;
    for (int i = 0; i < 200; ++i) {
        body += "茶";
    }
    for (const std::int64_t limit : {screens::kShareTextLimit, screens::kShareTextLimitWithPicture}) {
        SCOPED_TRACE(limit);
        const std::string fitted = screens::fitShareText(body, tail, limit);
        // The six dots weigh 3 units and the tail 25, so a limit of 140 leaves 112 characters of
        // the body.
        const std::int64_t kept = limit - kTailUnits - 3;
        std::string expected;
        for (std::int64_t i = 0; i < kept; ++i) {
            expected += "茶";
        }
        EXPECT_EQ(fitted, expected + "......" + tail);
        EXPECT_EQ(screens::displayUnits(fitted), limit);  // exactly the limit
    }

    // ASCII counts half, rounded up: 250 letters are cut after 223, whose 111.5 units reach 112.
    const std::string fitted = screens::fitShareText(std::string(250, 'a'), tail, 140);
    EXPECT_EQ(fitted, std::string(223, 'a') + "......" + tail);
}

TEST(TextRulesTest, ServerLinksGetTheirSchemeAndEscaping) {
    struct Case {
        Dictionary link;
        std::optional<std::string> address;
    };
    // A percent sign that starts no escape becomes %25, while %e8 is left alone, so an address
    // already escaped is not escaped twice. A blank, null or a number gives no address at all.
    const Case cases[] = {{"www.tea.example", "http://www.tea.example"},
                          {"http://tea.example/a b", "http://tea.example/a%20b"},
                          {"http://tea.example/100%", "http://tea.example/100%25"},
                          {"http://tea.example/%e8%8c%b6", "http://tea.example/%e8%8c%b6"},
                          {" ", std::nullopt},
                          {nullptr, std::nullopt},
                          {12, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.dump());
        EXPECT_EQ(screens::webLinkOf(c.link), c.address);
    }
}

}  // namespace
}  // namespace vorn::testing
