// The demo's product catalogue answers each list from the products' own records: their categories, their
// names, the branch that sells them and their attributes; and the article searches narrow their lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/KeywordSearch.h"
#include "apps/vornia-demo-server/ProductCatalogue.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

// Checks two narrowing services in process: ProductCatalogue, which answers from product records
// in a temporary folder, and KeywordSearch, which filters the fixture reply handed to it. Both
// kinds of test reduce a reply's pageList to one field of each record with namesOf and compare the
// result as an ordered list, so the order of the records counts too. A page without records gives
// an empty list.
std::vector<std::string> namesOf(const Dictionary& page, const char* key = "productName") {
    std::vector<std::string> names;
    for (const Dictionary& record : platform::arrayForKey(page, "pageList")) {
        names.push_back(platform::stringForKey(record, key));
    }
    return names;
}

// Holds a catalogue over its own folder. The product file is written in SetUp, after the catalogue
// is constructed, so the tests rely on the records being read later than that.
class ProductCatalogueTest : public ::testing::Test {
  protected:
    // Products 1 and 3 share 龙井 in their names and branch 401 but not their category, so a search
    // by name, by branch and by category each give a different list. Product 4 has its attributes
    // in the other order.
    void SetUp() override {
        fixtures_.write("tabs_getWJProductListByCategory.action.json", R"({"pageList": [
            {"id": "1", "productName": "西湖龙井 明前特级", "categoryCode": "C01", "smallCategoryCode": "C0101",
             "branchInfoId": "401", "attributes": {"产地": "西湖,梅家坞", "等级": "特级"}},
            {"id": "2", "productName": "洞庭碧螺春", "categoryCode": "C01", "smallCategoryCode": "C0102",
             "branchInfoId": "406", "attributes": {"产地": "洞庭东山", "等级": "一级"}},
            {"id": "3", "productName": "龙井茶饼", "categoryCode": "C05", "smallCategoryCode": "C0501",
             "branchInfoId": "401", "attributes": {"产地": "杭州"}},
            {"id": "4", "productName": "安溪铁观音", "categoryCode": "C02", "smallCategoryCode": "C0201",
             "branchInfoId": "403", "attributes": {"等级": "特级", "产地": "安溪"}}]})");
    }

    // An unanswered action gives an empty Dictionary and no failure, so a test has to check the
    // content it expects.
    Dictionary ask(const std::string& action, QueryParameters parameters) {
        const auto reply = catalogue_.answer({action, std::move(parameters), [] {
                                                  return Dictionary();
                                              }});
        return reply ? *reply : Dictionary();
    }

    // Declared before catalogue_, whose initializer needs its path.
    testing::TempFolder fixtures_;
    ProductCatalogue catalogue_{RunRecordsSetup{fixtures_.path(), [] {
                                                    return std::string("http://h");
                                                }}};
};

TEST_F(ProductCatalogueTest, TheProductListIsNarrowedByWhatTheRequestCarries) {
    struct Case {
        QueryParameters parameters;
        std::vector<std::string> listed;
    };
    // A name matches anywhere in the product name once the blanks around it are removed, and a
    // name of blanks alone does not narrow at all. Filters combine: " 龙井 " with C01 leaves product
    // 1, as product 3 is in C05. The categoryCode parameter takes either level, so C0102 finds by
    // small category and C02 by large. A tab id changes nothing.
    const std::vector<Case> cases = {
        {{{"customizeTabId", "1002"}}, {"西湖龙井 明前特级", "洞庭碧螺春", "龙井茶饼", "安溪铁观音"}},
        {{{"productName", "龙井"}}, {"西湖龙井 明前特级", "龙井茶饼"}},
        {{{"productName", " 龙井 "}, {"bigCateGoryCode", "C01"}}, {"西湖龙井 明前特级"}},
        {{{"productName", "   "}, {"bigCateGoryCode", "C01"}}, {"西湖龙井 明前特级", "洞庭碧螺春"}},
        {{{"productName", "乌龙"}}, {}},
        {{{"categoryCode", "C0102"}}, {"洞庭碧螺春"}},
        {{{"categoryCode", "C02"}}, {"安溪铁观音"}},
        {{{"branchInfoId", "401"}}, {"西湖龙井 明前特级", "龙井茶饼"}},
        {{{"branchInfoId", "501"}}, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& each = cases[i];
        const Dictionary page = ask(kProductListAction, each.parameters);
        EXPECT_EQ(namesOf(page), each.listed);
        // The count follows the narrowed list, not the four products of the file.
        EXPECT_EQ(platform::integerForKey(page, "count"), static_cast<std::int64_t>(each.listed.size()));
    }
}

TEST_F(ProductCatalogueTest, ACategorysAttributesAreThoseOfItsOwnProducts) {
    const Dictionary longjing = ask("tabs_getProductAttribute.action", {{"code", "C0101"}});
    // One entry for each attribute, and only the first one carries smallCategoryCode.
    EXPECT_EQ(longjing, Dictionary::parse(R"([{"attributeKey": "产地", "attributeValue": "西湖,梅家坞",
                                               "smallCategoryCode": "C0101"},
                                              {"attributeKey": "等级", "attributeValue": "特级"}])"));
    // The large category joins the values of products 1 and 2 under each attribute: 西湖,梅家坞 and
    // then 洞庭东山. Product 3's 杭州 stays out because it belongs to C05.
    const Dictionary green = ask("tabs_getProductAttribute.action", {{"code", "C01"}});
    EXPECT_EQ(platform::stringForKey(green[0], "attributeValue"), "西湖,梅家坞,洞庭东山");
    EXPECT_EQ(platform::stringForKey(green[1], "attributeValue"), "特级,一级");
    EXPECT_EQ(ask("tabs_getProductAttribute.action", {{"code", "C9902"}}), Dictionary::array());
}

TEST_F(ProductCatalogueTest, TheListByAttributeAnswersTheCategorysProductsWithEveryValueChosen) {
    // Keys and values are parallel lists, each entry ended by a comma. "@" as a value leaves that
    // attribute open.
    const auto listed = [this](const std::string& category, const std::string& values) {
        return namesOf(
            ask("tabs_getProductListByAttribute.action",
                {{"categoryCode", category}, {"attributekey", "产地,等级,"}, {"attributeValue", values}}));
    };
    // Product 1's place is the list 西湖,梅家坞, so a chosen value has to match one entry of it and not
    // the whole text.
    EXPECT_EQ(listed("C0101", "梅家坞,@,"), std::vector<std::string>{"西湖龙井 明前特级"});
    EXPECT_EQ(listed("C01", "@,一级,"), std::vector<std::string>{"洞庭碧螺春"});
    // With both attributes open, the category alone decides and gives products 1 and 2.
    EXPECT_EQ(listed("C01", "@,@,"), (std::vector<std::string>{"西湖龙井 明前特级", "洞庭碧螺春"}));
    EXPECT_TRUE(listed("C0201", "梅家坞,@,").empty());  // another category's place finds nothing
    // An empty category finds nothing; it does not stand for all categories.
    EXPECT_TRUE(listed("", "@,@,").empty());
}

TEST_F(ProductCatalogueTest, EachProductsShareLinkIsItsOwnPage) {
    // An unknown or empty product id gives an empty link, so no page address is made up from the
    // id alone.
    const auto link = [this](const std::string& productId) {
        return platform::stringForKey(
            ask("tabs_getShareLink.action", {{"productId", productId}, {"hasBar", "2"}}), "shareLink");
    };
    EXPECT_EQ(link("2"), "http://h/Vornia/share/product.html?productId=2");
    EXPECT_EQ(link("4"), "http://h/Vornia/share/product.html?productId=4");
    EXPECT_EQ(link("9"), "");  // none for a product the catalogue does not have
    EXPECT_EQ(link(""), "");
}

TEST(KeywordSearchTest, ASearchWordNarrowsTheArticlesAndPostsByTitle) {
    KeywordSearch search;
    const auto fixture = [] {
        return Dictionary::parse(R"({"count": 3, "pageCount": 10, "pageList": [
            {"id": 1, "title": "明前龙井开采"}, {"id": 2, "title": "如何冲泡乌龙"}, {"id": 3, "title": "龙井的水温"}]})");
    };
    // When the search leaves a request to the fixture, a marker takes the place of the titles.
    // This keeps "not narrowed" apart from "narrowed to nothing", which is an empty list.
    const auto titles = [&](const std::string& action, QueryParameters parameters) {
        const auto reply = search.answer({action, std::move(parameters), fixture});
        return reply ? namesOf(*reply, "title") : std::vector<std::string>{"(the fixture)"};
    };
    EXPECT_EQ(titles("tabs_getPhotoInfoTabFromL2ToL1.action", {{"searchKey", "龙井"}}),
              (std::vector<std::string>{"明前龙井开采", "龙井的水温"}));
    // The blank before the word is dropped, or no title would match.
    EXPECT_EQ(titles("mctab_searchPhotoInfo.action", {{"searchKey", " 乌龙"}}),
              std::vector<std::string>{"如何冲泡乌龙"});
    EXPECT_TRUE(titles("mctab_searchPhotoInfo.action", {{"searchKey", "红茶"}}).empty());
    // A blank word is no search, and the comment list is not searched even with a real word; both
    // are left to the fixture.
    EXPECT_EQ(titles("mctab_searchPhotoInfo.action", {{"searchKey", " "}}),
              std::vector<std::string>{"(the fixture)"});
    EXPECT_EQ(titles("tabs_getCommentList.action", {{"searchKey", "龙井"}}),
              std::vector<std::string>{"(the fixture)"});
}

}  // namespace
}  // namespace vorn::demo
