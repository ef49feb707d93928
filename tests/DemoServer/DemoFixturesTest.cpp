// The demo project's own replies, served as the app asks for them: every reply unwraps to what the app
// reads, and every picture a reply names is there.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/DemoServer.h"
#include "apps/vornia-demo-server/ProductCatalogue.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

// Starts a real DemoServer on the demo's own reply files and talks to it over HTTP. Most checks go
// through request, which unwraps a reply and notes the pictures it names in pictures_. GoogleTest
// makes a new object for each test, so the server, the upload folder and the picture set are not
// shared between tests.
class DemoFixturesTest : public ::testing::Test {
  protected:
    void SetUp() override { server_.start(); }

    // What the app's request engine makes of a reply: the wrapper removed and the rest parsed.
    Dictionary request(const std::string& action, const std::string& query) {
        // The jsoncallback parameter names the function the server wraps its JSON in, the wrapper
        // checked and cut off below.
        const auto target = "/Vornia/" + action + "?" + query + "&jsoncallback=vorniacallback&appId=1001";
        const auto result = client().Get(target.c_str());
        if (!result || result->status != 200) {
            // GoogleTest's ASSERT macros can't be used in a function that returns a value, so the
            // failure is recorded and an absent value returned. The caller's own checks then run
            // against that value.
            ADD_FAILURE() << target << " answered " << (result ? result->status : 0);
            return platform::absentValue();
        }
        const std::string_view body = result->body;
        EXPECT_TRUE(platform::startsWith(body, "vorniacallback(") && platform::endsWith(body, ")")) << body;
        // Links are gathered from the raw text, so a picture counts at whatever depth of the JSON
        // it stands.
        collectPictures(result->body);
        // "vorniacallback(" is 15 characters and the closing bracket is one more. A body of
        // vorniacallback({}) has 18, so 2 characters are taken from index 15, which leaves {}.
        return platform::parseJson(body.substr(15, body.size() - 16));
    }

    // A link runs up to the next double quote, which ends it in JSON and in an HTML attribute
    // alike. The server's address is cut off to leave a path the client can ask for, and the set
    // keeps a picture named twice from being fetched twice.
    void collectPictures(const std::string& body) {
        for (const auto& url :
             platform::regexMatchesAll(body, "http://127\\.0\\.0\\.1:[0-9]+/Vornia/[^\"]+")) {
            pictures_.insert(url.substr(server_.baseAddress().size()));
        }
    }

    // Reads the port from the running server, so SetUp must have started it. Each call makes a new
    // client.
    httplib::Client client() { return httplib::Client(std::string(kListenHost), server_.port()); }

    testing::TempFolder uploads_;
    std::set<std::string> pictures_;
    // Declared after uploads_ because its initializer takes that folder's path; members are built
    // in the order they are declared.
    DemoServer server_{{testing::sourcePath("examples/demo/server"), uploads_.path(), 0},
                       [](const std::string&) {
                       }};
};

TEST_F(DemoFixturesTest, StartUpRepliesHoldWhatTheShellReads) {
    const auto splash = request("tabs_getAnimation.action", "projectId=1001");
    EXPECT_FALSE(platform::arrayForKey(splash, "imageURL").empty());
    EXPECT_GT(platform::integerForKey(splash, "interval"), 0);

    EXPECT_FALSE(platform::isBlank(
        platform::stringForKey(request("tabs_getWelcomeWords.action", "customizeTabId=1004"), "content")));

    const auto version = request("tabs_checkAppVersion.action", "projectId=1001&device=IPhone&version=1.0");
    // Only the presence of the key is checked here, as with the payment keys below, so a demo
    // value may be left blank.
    EXPECT_TRUE(platform::hasKey(version, "downloadPath"));

    const auto payment = request("mctab_getAlipayBusinessByProject.action", "projectId=1001");
    for (const auto* key : {"partner", "private_key", "sellerAccount", "md5Key"}) {
        EXPECT_TRUE(platform::hasKey(payment, key)) << key;
    }

    EXPECT_TRUE(
        platform::stringForKey(request("tabs_getLinkWeb.action", "customizeTabId=1010"), "link").size() > 0);

    const auto form = request("tabs_getFlexiForm.action", "customizeTabId=1006");
    // The form is a bare array without a "pageList" around it. The check stops the test before the
    // loop walks something else.
    ASSERT_TRUE(form.is_array());
    for (const auto& field : form) {
        EXPECT_FALSE(platform::stringForKey(field, "inputType").empty());
        EXPECT_FALSE(platform::stringForKey(field, "inputLabel").empty());
    }
}

TEST_F(DemoFixturesTest, PushRegistrationIsConfirmedInTheFormTheBandStrips) {
    // Fetched without request, since this reply is wrapped in "null(" and not in the callback's
    // name.
    const auto result =
        client().Get("/Vornia/tabs_firstInstall.action?uuid=ab_1001&token=ab_1001&projectId=1001");
    ASSERT_TRUE(result);
    // Takes out every ")" and not just the last, so a bracket inside one of the reply's values
    // would be lost as well.
    const auto inner = platform::replaceAll(platform::replaceAll(result->body, "null(", ""), ")", "");
    EXPECT_EQ(platform::integerForKey(platform::parseJson(inner), "status"), 1);
}

// A person walking the demo sees each category's own articles and products, and each article's own body
// and comments, never one shared reply.
TEST_F(DemoFixturesTest, EachCategoryAndArticleHasItsOwnContent) {
    // Titles and bodies are gathered across all the categories. Inserting into a set reports false
    // for a value it already holds, which is how an article listed twice or a body shared by two
    // articles shows up.
    std::set<std::string> titles;
    std::set<std::string> bodies;
    for (const auto& category : request("tabs_getPhotoInfoTabCategory.action", "customizeTabId=1010")) {
        const std::string code = platform::stringForKey(category, "code");
        const auto articles =
            platform::arrayForKey(request("tabs_getPhotoInfoTabFromL2ToL1.action",
                                          "categoryId=" + code + "&customizeTabId=1010&current=1"),
                                  "pageList");
        // An empty list would skip the loop below and let the category pass with nothing checked.
        ASSERT_FALSE(articles.empty()) << code;
        for (const auto& article : articles) {
            const std::string id = platform::stringForKey(article, "id");
            const std::string title = platform::stringForKey(article, "title");
            EXPECT_TRUE(titles.insert(title).second) << title << " is listed twice";
            const auto detail = request("tabs_getPhotoInfoTab.action", "tabContentId=" + id);
            EXPECT_EQ(platform::stringForKey(detail, "title"), title);
            EXPECT_TRUE(bodies.insert(platform::stringForKey(detail, "detailDescription")).second) << id;
            const auto comments = platform::arrayForKey(
                request("tabs_getCommentList.action", "photoInfoTabId=" + id + "&current=1"), "pageList");
            // The article's own count is compared with the rows of page 1, so an article's
            // comments have to fit on that page for this to hold.
            EXPECT_EQ(static_cast<std::int64_t>(comments.size()),
                      platform::integerForKey(detail, "commentNum"))
                << id;
            // The comments must carry the article's id, which a single reply shared between
            // articles could not do.
            for (const auto& comment : comments) {
                EXPECT_EQ(platform::stringForKey(comment, "photoInfoTabId"), id);
            }
        }
    }
    // The same walk for products, filtered here by their first-level category through
    // bigCateGoryCode.
    for (const auto& category : request("tabs_getPhotoInfoTabCategory.action", "customizeTabId=1002")) {
        const std::string code = platform::stringForKey(category, "code");
        const auto products =
            platform::arrayForKey(request("tabs_getWJProductListByCategory.action",
                                          "customizeTabId=1002&current=1&bigCateGoryCode=" + code),
                                  "pageList");
        ASSERT_FALSE(products.empty()) << code;
        for (const auto& product : products) {
            EXPECT_EQ(platform::stringForKey(product, "categoryCode"), code);
        }
    }
}

// Each product is sold by a branch that exists, has comments of its own, stands under a second-level
// category of its own first-level one, and a category's filter offers only what its own products have.
TEST_F(DemoFixturesTest, EachProductHasItsOwnBranchCommentsCategoriesAndPlaces) {
    const auto products = platform::arrayForKey(
        request("tabs_getWJProductListByCategory.action", "customizeTabId=1002&current=1"), "pageList");
    ASSERT_FALSE(products.empty());
    // Shared by all the products on the page, so a comment id that turns up under two of them
    // fails the insert below.
    std::set<std::string> commentIds;
    for (const auto& product : products) {
        const std::string id = platform::stringForKey(product, "id");
        const auto detail = request("tabs_getWJProductDetail.action", "productId=" + id);
        EXPECT_EQ(platform::stringForKey(detail, "branchInfoId"),
                  platform::stringForKey(product, "branchInfoId"));
        // The branch id is followed to the branch itself; an id that leads nowhere shows as an
        // empty branchName.
        const auto branch = request("tabs_getSingleBranchInfo.action",
                                    "tabContentId=" + platform::stringForKey(detail, "branchInfoId"));
        EXPECT_FALSE(platform::stringForKey(branch, "branchName").empty()) << id << " has no branch";
        const auto comments = request("tabs_getCommentList.action", "productId=" + id + "&current=1");
        for (const auto& comment : platform::arrayForKey(comments, "pageList")) {
            EXPECT_TRUE(commentIds.insert(platform::stringForKey(comment, "id")).second) << id;
        }
        // Asks for the second-level categories below the product's first-level one; the product's
        // smallCategoryCode must be among them, or a person could not reach it by stepping down
        // the categories.
        const auto children =
            request("tabs_getPhotoInfoTabCategoryFromL1toL2.action",
                    "customizeTabId=1002&categoryCode=" + platform::stringForKey(product, "categoryCode"));
        const std::string small = platform::stringForKey(product, "smallCategoryCode");
        EXPECT_TRUE(std::ranges::any_of(children, [&small](const Dictionary& child) {
            return platform::stringForKey(child, "code") == small;
        })) << id;
    }
    for (const auto& category : request("tabs_getPhotoInfoTabCategory.action", "customizeTabId=1002")) {
        const std::string code = platform::stringForKey(category, "code");
        for (const auto& child : request("tabs_getPhotoInfoTabCategoryFromL1toL2.action",
                                         "customizeTabId=1002&categoryCode=" + code)) {
            const std::string small = platform::stringForKey(child, "code");
            // The products of this second-level category, asked for by categoryCode. They are what
            // the filter's values are held against.
            const auto own =
                platform::arrayForKey(request("tabs_getWJProductListByCategory.action",
                                              "customizeTabId=1002&current=1&categoryCode=" + small),
                                      "pageList");
            for (const auto& attribute : request("tabs_getProductAttribute.action",
                                                 "projectId=1001&customizeTabId=1002&code=" + small)) {
                const std::string key = platform::stringForKey(attribute, "attributeKey");
                // One attribute offers several values in a single string with commas between them,
                // and each is checked alone.
                for (const auto& value :
                     platform::split(platform::stringForKey(attribute, "attributeValue"), ",")) {
                    EXPECT_TRUE(std::ranges::any_of(
                        own,
                        [&](const Dictionary& product) {
                            // Commas are put around both sides so that whole values are compared.
                            // A filter value of 50 is not found in a product's "250,500", because
                            // ",250,500," does not contain ",50,".
                            return platform::contains(
                                "," +
                                    platform::stringForKey(platform::valueForKey(product, "attributes"),
                                                           key) +
                                    ",",
                                "," + value + ",");
                        }))
                        << small << " offers " << key << " " << value;
                }
            }
        }
    }
}

// Each step of the merchant filter lists the places within the one chosen before, down to the district
// of every branch.
TEST_F(DemoFixturesTest, TheRegionPickersListEachPlacesOwnPlacesDownToEveryBranch) {
    // A district is kept with its city and province as one path, so a branch matches only when all
    // three of its ids belong together, not when its district id happens to exist under another
    // city.
    std::set<std::string> districts;
    const auto provinces = request("mctab_getBranchProvinces.action", "customizeTabId=1060");
    ASSERT_FALSE(provinces.empty());
    for (const auto& province : provinces) {
        const std::string provinceId = platform::stringForKey(province, "id");
        const auto cities =
            request("mctab_getBranchCitys.action", "customizeTabId=1060&provinceId=" + provinceId);
        EXPECT_FALSE(cities.empty()) << provinceId;
        for (const auto& city : cities) {
            // Each city must name the province it was asked for under, and each district its city;
            // a picker that ignored the choice before it would fail here.
            EXPECT_EQ(platform::stringForKey(city, "provinceId"), provinceId);
            const std::string cityId = platform::stringForKey(city, "id");
            const auto found =
                request("mctab_getExitBranchDistricts.action", "customizeTabId=1060&cityId=" + cityId);
            EXPECT_FALSE(found.empty()) << cityId;
            for (const auto& district : found) {
                EXPECT_EQ(platform::stringForKey(district, "cityId"), cityId);
                districts.insert(provinceId + "/" + cityId + "/" + platform::stringForKey(district, "id"));
            }
        }
    }
    std::size_t branches = 0;
    // Asks for pages 1 to 9; those past the last one add no rows. The total also guards the
    // paging: if the seven branches came back on all nine pages, the count would be 63.
    for (int page = 1; page < 10; ++page) {
        const auto listed = platform::arrayForKey(
            request("mctab_getAllBranchInfoByPage.action", "current=" + std::to_string(page)), "pageList");
        for (const auto& branch : listed) {
            // Built in the same order as the paths gathered above. The branch keeps its district's
            // id under "area".
            const std::string place = platform::stringForKey(branch, "provinceId") + "/" +
                                      platform::stringForKey(branch, "cityId") + "/" +
                                      platform::stringForKey(branch, "area");
            EXPECT_TRUE(districts.contains(place))
                << platform::stringForKey(branch, "branchName") << " " << place;
        }
        branches += listed.size();
    }
    EXPECT_EQ(branches, 7u);
}

// The about page, every branch and the home page's branch lists name the one shop the application is
// named for: a person never meets another shop's name.
TEST_F(DemoFixturesTest, EveryPlaceNamesTheShopTheApplicationIsNamedFor) {
    // The expected name is read from the app's own bundle in the source tree, so renaming the shop
    // there means renaming it in the server's replies too.
    const auto project = platform::FileManager::defaultManager().readFile(
        testing::sourcePath("examples/demo/app/projectinfo.bundle/doc/project.info"));
    ASSERT_TRUE(project);
    const std::string shop = platform::stringForKey(platform::parseJson(*project), "vornDisplayName");
    // With an empty name the prefix below would be a lone space, and the failures would say
    // nothing about the shop.
    ASSERT_FALSE(shop.empty());
    // Gathers the names from the about page, the two branch lists of the home page and the first
    // page of the branch list, then checks them in one loop.
    std::vector<std::string> names{
        platform::stringForKey(request("tabs_getAboutMerchant.action", "customizeTabId=1050"), "name")};
    const auto home = request("tabs_getIndexDetail3.action", "projectId=1001");
    for (const auto* list : {"branchInfoList", "recommendBranchInfoList"}) {
        for (const auto& branch : platform::arrayForKey(home, list)) {
            names.push_back(platform::stringForKey(branch, "branchName"));
        }
    }
    const auto branches = request("mctab_getAllBranchInfoByPage.action", "current=1");
    for (const auto& branch : platform::arrayForKey(branches, "pageList")) {
        names.push_back(platform::stringForKey(branch, "branchName"));
    }
    for (const std::string& name : names) {
        // The space is part of the prefix: a branch is called by the shop's name followed by
        // something of its own. A longer shop name that merely starts with the same characters
        // does not pass.
        EXPECT_TRUE(platform::startsWith(name, shop + " ")) << name;
    }
}

TEST_F(DemoFixturesTest, FirstPagesOfTheDemoScreensAreListsWithTheirKeys) {
    const auto home = request("tabs_getIndexDetail3.action", "projectId=1001");
    for (const auto* list : {"advertisements", "advertiseProducts", "productClass", "productList",
                             "branchInfoList", "hotSaleList", "recommendBranchInfoList"}) {
        EXPECT_FALSE(platform::arrayForKey(home, list).empty()) << list;
    }
    for (const auto& product : platform::arrayForKey(home, "productList")) {
        EXPECT_FALSE(platform::stringForKey(product, "id").empty());
        EXPECT_GT(platform::doubleForKey(product, "price"), 0.0);
    }

    const auto products = request("tabs_getWJProductListByCategory.action", "customizeTabId=1002&current=1");
    const auto greenTeas = request("tabs_getWJProductListByCategory.action",
                                   "customizeTabId=1002&current=1&bigCateGoryCode=C01");
    // Compares the unfiltered first page with one category's. Equal sizes would mean that
    // bigCateGoryCode had no effect.
    EXPECT_GT(platform::arrayForKey(products, "pageList").size(),
              platform::arrayForKey(greenTeas, "pageList").size());
    EXPECT_FALSE(platform::arrayForKey(greenTeas, "pageList").empty());

    const auto sections = request("forum_getSectionList.action", "projectDB=prod&current=1");
    // The count has to equal the rows sent, which holds as long as the sections fit on one page.
    EXPECT_EQ(platform::integerForKey(sections, "count"),
              static_cast<std::int64_t>(platform::arrayForKey(sections, "pageList").size()));

    EXPECT_FALSE(request("tabs_getPhotoInfoTabCategory.action", "customizeTabId=1002").empty());
    // The board's type, then the member, choose before the board's TabId.
    const auto buyPosts =
        request("mctab_searchPhotoInfo.action", "customizeTabId=1021&current=1&supplyAndDemand=1");
    const auto supplyPosts =
        request("mctab_searchPhotoInfo.action", "customizeTabId=1021&current=1&supplyAndDemand=2");
    const auto ownPosts =
        request("mctab_searchPhotoInfo.action", "customizeTabId=1021&current=1&memberId=5001");
    EXPECT_FALSE(platform::arrayForKey(buyPosts, "pageList").empty());
    // The three requests differ in a single parameter, so differing replies show that the type and
    // the member each pick their own posts.
    EXPECT_NE(buyPosts, supplyPosts);
    EXPECT_NE(ownPosts, supplyPosts);
    EXPECT_FALSE(
        platform::arrayForKey(request("tabs_getQRCodeByProjectId.action", "projectId=1001"), "platformList")
            .empty());

    // Holds what the requests of this test have named so far, so new requests belong above this
    // line to have their pictures checked. An empty set would let the loop pass without fetching a
    // thing.
    ASSERT_FALSE(pictures_.empty());
    for (const auto& picture : pictures_) {
        const auto result = client().Get(picture.c_str());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << picture;
        // The type is checked as well as the status, so a text page answered with 200 does not
        // count as a picture.
        EXPECT_EQ(result->get_header_value("Content-Type"), "image/png") << picture;
    }
}

// A product's share link, opened by the friend it went to, shows that product's page: its name, price
// and picture, whose link the server serves; a link to a product the catalogue lacks is not found.
TEST_F(DemoFixturesTest, AProductsShareLinkOpensThatProductsPage) {
    // The link is followed as the server gives it. It must start with the server's address,
    // because that many characters are cut off to get the path for the client.
    const std::string link =
        platform::stringForKey(request("tabs_getShareLink.action", "productId=2002&hasBar=2"), "shareLink");
    ASSERT_TRUE(platform::startsWith(link, server_.baseAddress()));
    const auto page = client().Get(link.substr(server_.baseAddress().size()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=UTF-8");
    EXPECT_NE(page->body.find("<h1>洞庭碧螺春</h1>"), std::string::npos) << page->body;
    // The name of a different product must be missing, which tells this product's page from one
    // that lists the whole catalogue.
    EXPECT_EQ(page->body.find("西湖龙井"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("￥128.00"), std::string::npos) << page->body;
    // request above has already gathered links from its own reply. Clearing them makes the count
    // of 1 below speak for the page alone.
    pictures_.clear();
    collectPictures(page->body);
    ASSERT_EQ(pictures_.size(), 1u) << page->body;
    const auto picture = client().Get(pictures_.begin()->c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200) << *pictures_.begin();

    // A failed link answers 404 with the reason as its whole body, so the wording is compared
    // exactly.
    for (const auto& [query, reason] : {std::pair{"?productId=9999", "no product 9999 in the catalogue"},
                                        std::pair{"", "the link names no product (productId)"}}) {
        const auto missing = client().Get(std::string(kProductSharePath) + query);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404) << query;
        EXPECT_EQ(missing->body, reason);
    }
}

TEST_F(DemoFixturesTest, OnlyTheDemoMembersPasswordLogsIn) {
    // Pairs the start of a login query with the status it must get; the parameters common to the
    // cases are added in the loop.
    struct Case {
        std::string query;
        int status;
    };
    // The first row is the demo account's own login. The others vary one part of it, such as a
    // password one character too long, a name without an account or no name at all.
    const std::vector<Case> cases = {
        {"userName=demo&password=tea123456", 1},
        {"userName=demo&password=tea1234567", 0},
        {"userName=demo&password=", 0},
        {"userName=nobody&password=tea123456", 0},
        {"userName=passwordSha256&password=tea123456", 0},
        {"password=tea123456", 0},
    };
    for (const auto& [query, status] : cases) {
        // Adds the query to the message of a failure in this round of the loop, since the checks
        // themselves do not say which case they belong to.
        SCOPED_TRACE(query);
        const auto reply = request("tabs_memberLogin.action", query + "&projectId=1001&token=ab");
        EXPECT_EQ(platform::integerForKey(reply, "status"), status);
        // A login gives the member's id and surname. A refusal gives a reason and must leave the
        // id out altogether, so that a reply with an id can be taken as a member who is logged in.
        if (status == 1) {
            EXPECT_EQ(platform::stringForKey(reply, "id"), "5001");
            EXPECT_FALSE(platform::stringForKey(reply, "surname").empty());
        } else {
            EXPECT_FALSE(platform::stringForKey(reply, "reason").empty());
            EXPECT_FALSE(platform::hasKey(reply, "id"));
        }
    }
}

}  // namespace
}  // namespace vorn::demo
