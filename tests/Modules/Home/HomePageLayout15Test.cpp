/*
 * Checks a Home_PageLayout15ViewController, which loads a home reply and then a link reply and
 * stacks its sections down one scroll view. openPage(home, link) serves both and opens the page;
 * openPage() alone opens it on whatever the server holds, which the failure tests use to leave a
 * reply out, go offline or send a broken one. pull() loads the same page again. Sections follow
 * one another downwards, so the tests compare neighbouring edges through bottom() instead of fixed
 * positions.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Home/Home_PageLayout15ViewController.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "tests/Modules/Home/HomeRecords.h"
#include "tests/Modules/Home/HomeScreenTest.h"

namespace vorn::testing {
namespace {

constexpr const char* kHomeAction = "tabs_getIndexDetail2.action";
constexpr const char* kLinkAction = "tabs_getAppAddressLink.action";

using home_records::records;

// One record carries the keys of each section, so the same maker serves them all and the prefix
// tells them apart. named(2, "广") has the ids 1 and 2 and the codes C1 and C2.
Dictionary named(int count, const char* prefix) {
    return records(count, [prefix](int i) {
        return Dictionary{{"id", std::to_string(i)},
                          {"itemName", prefix + std::to_string(i)},
                          {"code", "C" + std::to_string(i)},
                          {"productName", prefix + std::to_string(i)},
                          {"branchName", prefix + std::to_string(i)},
                          {"price", "12"},
                          {"unit", "2"}};
    });
}
// A home reply with every section: 5 informations, 7 categories, 13 products, 7 branches, 2 advertised
// products.
Dictionary fullReply() {
    // Informations, products and branches each go past what the page shows, which is four entries,
    // twelve cards and five rows, so that these limits come into play.
    return {{"informations", named(5, "资")},
            {"productClass", named(7, "类")},
            {"productList", named(13, "茶")},
            {"branchInfoList", named(7, "店")},
            {"advertiseProducts", named(2, "广")}};
}
// A flag of 1 shows its entry. The addresses are present whatever the flags say: one lacks a
// scheme, one is complete and one is blank.
Dictionary links(int html, int wechat, int website) {
    return {{"htmlLinkShow", html},
            {"wechatLinkShow", wechat},
            {"websiteLinkShow", website},
            {"htmlUrl", "h5.example.com"},
            {"wechatUrl", "http://wx.example.com"},
            {"website", "  "}};
}

// Counts the views below this one at every depth, without the view itself: two children, one of
// them with a child of its own, give 2 + 1 = 3.
std::size_t descendantCount(const platform::View& view) {
    std::size_t count = view.subviews().size();
    for (const auto& child : view.subviews()) {
        count += descendantCount(*child);
    }
    return count;
}

// A product-side screen that keeps the id it is handed.
class ProductScreen : public VornBaseViewController, public ProductIdReceiver {
  public:
    void setProductId(const std::string& id) override { productId = id; }
    std::string productId;
};

class HomePageLayout15Test : public HomeScreenTest {
  protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        installDescription(description("layout15"));
        platform::Application::shared().setOpenableSchemes({"http", "https"});
    }
    std::shared_ptr<Home_PageLayout15ViewController> openPage(const Dictionary& home,
                                                              const Dictionary& link) {
        serve(kHomeAction, home.dump());
        serve(kLinkAction, link.dump());
        return openPage();
    }
    std::shared_ptr<Home_PageLayout15ViewController> openPage() {
        auto page = showScreen<Home_PageLayout15ViewController>("Home_PageLayout15ViewController");
        page->setControllerInfo({{"TabId", "1001"}});
        page->view();
        settle();
        return page;
    }
    static void pull(Home_PageLayout15ViewController& page) {
        page.refreshHeaderViewWillRefreshData(*page.refreshHeaderView());
        settle();
    }
    // Entries 0 to 2 follow the three flags of links() in order, and 3 is the code page. The cells
    // are made anew by each build, so look one up again after a pull instead of keeping the
    // reference.
    static const platform::View& linkCell(const Home_PageLayout15ViewController& page, int entry) {
        return *page.page().linkView->viewWithTag(600 + entry);
    }
    static double bottom(const platform::View& view) { return view.frame().maxY(); }
    // Whether the top screen is of the class, or stands in for it while the class is not built.
    bool topShows(const char* className) const {
        const auto* placeholder = dynamic_cast<const screens::PlaceholderScreen*>(topScreen());
        return screens::isScreenOfClass(topScreen(), className) ||
               (placeholder != nullptr && placeholder->awaitedClassName() == className);
    }
};

TEST_F(HomePageLayout15Test, TheLinkRequestFollowsTheHomeReplyAndBothAreStored) {
    const auto page = openPage(fullReply(), links(0, 1, 0));
    ASSERT_EQ(requestsFor(kHomeAction).size(), 1U);
    const auto linkRequests = requestsFor(kLinkAction);
    ASSERT_EQ(linkRequests.size(), 1U);
    EXPECT_EQ(linkRequests.front().queryValue("projectId"), "1001");
    EXPECT_EQ(linkRequests.front().method, "GET");
    // The home reply is stored under a name without the 2 that its request has, while the link
    // reply is stored under its action's own name.
    EXPECT_EQ(platform::parseJson(storedJson("tabs_getIndexDetail.action", "1001")), fullReply());
    EXPECT_EQ(platform::parseJson(storedJson(kLinkAction, "1001")), links(0, 1, 0));
    EXPECT_FALSE(page->progressHUD()->isVisible());
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_NE(page->rollView(), nullptr);
}

TEST_F(HomePageLayout15Test, TheLinkStripShowsItsEntriesFromTheUpperLeft) {
    struct Case {
        Dictionary link;
        double height;
        std::vector<int> hidden;
        std::vector<std::pair<int, platform::Point>> shown;
    };
    // Shown entries close up in order, two to a row, 160 points apart and 70 high. links(1, 0, 1)
    // shows 0, 2 and 3: the first two fill the upper row, entry 3 starts the next at (0, 70), and
    // the height is 2 * 70 = 140. Entry 3 has no flag and shows in all three cases.
    const Case cases[] = {
        {links(0, 1, 0), 70, {0, 2}, {{1, {0, 0}}, {3, {160, 0}}}},
        {links(1, 0, 1), 140, {1}, {{0, {0, 0}}, {2, {160, 0}}, {3, {0, 70}}}},
        {links(1, 1, 1), 140, {}, {{0, {0, 0}}, {1, {160, 0}}, {2, {0, 70}}, {3, {160, 70}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.dump());
        const auto page = openPage(fullReply(), c.link);
        const Home_PageLayout15View& parts = page->page();
        EXPECT_FALSE(parts.linkView->isHidden());
        EXPECT_EQ(parts.linkView->frame().height(), c.height);
        for (const int entry : c.hidden) {
            EXPECT_TRUE(linkCell(*page, entry).isHidden());
        }
        for (const auto& [entry, origin] : c.shown) {
            EXPECT_FALSE(linkCell(*page, entry).isHidden());
            EXPECT_EQ(linkCell(*page, entry).frame().origin, origin);
        }
        EXPECT_EQ(parts.productView->frame().y(), bottom(*parts.linkView) + 8);
        EXPECT_EQ(parts.productMenuView->frame().y(), bottom(*parts.productView));
    }
}

TEST_F(HomePageLayout15Test, LinkEntriesOpenTheirAddressesOrTheCodePage) {
    const auto page = openPage(fullReply(), links(1, 1, 1));
    auto& application = platform::Application::shared();
    tap(*page->linkButtons()[0]);  // "h5.example.com" gets "http://" in front
    tap(*page->linkButtons()[1]);
    tap(*page->linkButtons()[2]);  // a blank address opens nothing
    EXPECT_EQ(application.openedURLs(),
              (std::vector<std::string>{"http://h5.example.com", "http://wx.example.com"}));
    tap(*page->linkButtons()[3]);
    EXPECT_TRUE(topShows("Home_PageQRCodeViewController"));
    EXPECT_EQ(topScreen()->title(), "二维码");
}

TEST_F(HomePageLayout15Test, WithoutLinksTheStripHidesAndALineMarksItsPlace) {
    const auto page = openPage(fullReply(), links(0, 0, 0));
    const Home_PageLayout15View& parts = page->page();
    EXPECT_TRUE(parts.linkView->isHidden());
    // The hidden strip takes no room: the product header moves up to 8 points below the
    // information menu.
    EXPECT_EQ(parts.productView->frame().y(), bottom(*parts.infoMenuView) + 8);
    std::size_t lines = 0;
    for (const auto& child : parts.containScrollView->subviews()) {
        const platform::Rect frame = child->frame();
        // A line is known by its look: visible, one point high and at the strip's y. Exactly one
        // may match, so a line drawn twice fails as well as a missing one.
        lines +=
            !child->isHidden() && frame.height() == 1 && frame.y() == parts.linkView->frame().y() ? 1 : 0;
    }
    EXPECT_EQ(lines, 1U);
}

TEST_F(HomePageLayout15Test, CardsAndBranchRowsTakeTheirHeights) {
    struct Case {
        int products;
        int branches;
        double gridHeight;
        double rowsHeight;
    };
    // Cards stand in two columns, 220 points a row plus 1 for the grid: 13 products are cut to 12
    // cards in 6 rows, 6 * 220 + 1 = 1321, and 3 cards take 2 rows, 441. A branch row takes 81, so
    // 7 branches are cut to 5 rows, 405, and 2 give 162.
    for (const Case& c : {Case{13, 7, 1321, 405}, Case{3, 2, 441, 162}}) {
        SCOPED_TRACE(c.products);
        Dictionary reply = fullReply();
        reply["productList"] = named(c.products, "茶");
        reply["branchInfoList"] = named(c.branches, "店");
        const auto page = openPage(reply, links(0, 1, 0));
        const Home_PageLayout15View& parts = page->page();
        const platform::View& grid = *page->rollView();
        EXPECT_EQ(grid.frame().y(), bottom(*parts.productMenuView));
        EXPECT_EQ(grid.frame().height(), c.gridHeight);
        EXPECT_EQ(grid.subviews().size(), std::min<std::size_t>(c.products, 12));
        // The first row starts at y 8. Card 3 opens the second row on the left, at 8 + 220 = 228;
        // card 12 closes the sixth on the right, at 8 + 5 * 220 = 1108.
        EXPECT_EQ(grid.subviews().back()->frame().origin,
                  (platform::Point{c.products == 3 ? 8.0 : 164.0, c.products == 3 ? 228.0 : 1108.0}));
        EXPECT_EQ(parts.shopView->frame().y(), bottom(grid) + 8);
        EXPECT_EQ(page->shopListView()->frame().y(), bottom(*parts.shopView));
        EXPECT_EQ(page->shopListView()->frame().height(), c.rowsHeight);
        EXPECT_EQ(page->bottomGalleryView()->frame().y(), bottom(*page->shopListView()) + 8);
        EXPECT_EQ(parts.containScrollView->contentSize().height, bottom(*page->bottomGalleryView()) + 1);
    }
}

TEST_F(HomePageLayout15Test, AnEmptyReplyLeavesTheShopsHeaderLast) {
    const auto page = openPage(Dictionary::object(), links(0, 0, 0));
    const Home_PageLayout15View& parts = page->page();
    // Without records the grid and the rows are not made at all, so both getters give null and
    // need a check before use; the gallery exists but is hidden.
    EXPECT_EQ(page->rollView(), nullptr);
    EXPECT_EQ(page->shopListView(), nullptr);
    EXPECT_TRUE(page->bottomGalleryView()->isHidden());
    EXPECT_EQ(parts.shopView->frame().y(), bottom(*parts.productMenuView) + 8);
    EXPECT_EQ(parts.containScrollView->contentSize().height, bottom(*parts.shopView) + 1);
}

TEST_F(HomePageLayout15Test, TheMenuAndTheInformationEntriesFollowTheirCounts) {
    Dictionary reply = fullReply();
    const auto page = openPage(reply, links(0, 1, 0));
    const Home_PageLayout15View& parts = page->page();
    EXPECT_EQ(parts.productMenuView->frame().height(), 88);
    EXPECT_EQ(parts.menuNames[5]->text(), "类6");
    EXPECT_FALSE(parts.moreLabel->isHidden());
    EXPECT_EQ(parts.moreLabel->frame().maxX(), parts.arrowView->frame().x());

    // Just the categories change between the pulls, so what differs afterwards comes from their
    // count. The menu's views are reused, which is why the fourth name has to be emptied.
    reply["productClass"] = named(3, "类");
    serve(kHomeAction, reply.dump());
    pull(*page);
    EXPECT_EQ(parts.productMenuView->frame().height(), 45);
    EXPECT_EQ(parts.menuNames[3]->text(), "");
    EXPECT_TRUE(parts.moreLabel->isHidden());
    EXPECT_TRUE(parts.arrowView->isHidden());

    reply["productClass"] = named(7, "类");
    serve(kHomeAction, reply.dump());
    pull(*page);
    EXPECT_EQ(parts.productMenuView->frame().height(), 88);
    EXPECT_TRUE(parts.moreLabel->isHidden());  // nothing shows it again
    tap(*parts.moreProductButton);
    EXPECT_EQ(topScreen(), page.get());
}

TEST_F(HomePageLayout15Test, TheFourthInformationEntryLeadsToAllCategoriesOnlyWhenMoreFollow) {
    struct Case {
        int informations;
        const char* fourthName;
        const char* fourthOpens;
        const char* fourthTitle;
    };
    // With five records the fourth entry gives its place to 更多, which opens the categories under
    // the title 资讯; with four it shows and opens 资4. The first entry opens its own category either
    // way.
    const Case cases[] = {{5, "更多", "QuonPhoto_H_Info_Tab_Level2Layout1ViewController", "资讯"},
                          {4, "资4", "QuonPhoto_H_Info_Tab_Level2Layout2ViewController", "资4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.informations);
        Dictionary reply = fullReply();
        reply["informations"] = named(c.informations, "资");
        const auto page = openPage(reply, links(0, 1, 0));
        EXPECT_EQ(page->page().infoNames[3]->text(), c.fourthName);
        tap(*page->page().infoButtons[3]);
        EXPECT_TRUE(topShows(c.fourthOpens));
        EXPECT_EQ(topScreen()->title(), c.fourthTitle);
        navigation_->popToRootViewController(false);
        tap(*page->page().infoButtons[0]);
        EXPECT_TRUE(topShows("QuonPhoto_H_Info_Tab_Level2Layout2ViewController"));
        EXPECT_EQ(topScreen()->title(), "资1");
    }
}

TEST_F(HomePageLayout15Test, TapsOpenTheProductsAndTheBranches) {
    registerScreen<ProductScreen>("QuonProductListLayout1DetailViewController");
    const auto page = openPage(fullReply(), links(0, 1, 0));
    // Card 12 is at index 11, and its button is the last view in it. static_cast checks nothing,
    // so a view added after the button would break this tap.
    tap(*static_cast<platform::Button*>(page->rollView()->subviews()[12 - 1]->subviews().back().get()));
    const auto* detail = dynamic_cast<const ProductScreen*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->productId, "12");

    navigation_->popToRootViewController(false);
    page->bottomGalleryView()->pages()[1]->sendActions(platform::ControlEvent::TouchUpInside);
    // The pop may have ended the earlier screen, so the pointer is taken anew from the top.
    detail = dynamic_cast<const ProductScreen*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->productId, "2");

    navigation_->popToRootViewController(false);
    tap(*static_cast<platform::Button*>(page->shopListView()->viewWithTag(104)));
    EXPECT_TRUE(topShows("QuonAbout_MerchantLayout1DetailViewController"));
    EXPECT_EQ(topScreen()->title(), "门店");

    navigation_->popToRootViewController(false);
    tap(*page->page().moreShopButton);
    EXPECT_TRUE(topShows("QuonAbout_MerchantLayout1ViewController"));
}

TEST_F(HomePageLayout15Test, ALinkFailureAlertsAndStillBuildsThePage) {
    serve(kHomeAction, fullReply().dump());
    const auto page = openPage();  // the link action is not served
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_FALSE(page->progressHUD()->isVisible());
    EXPECT_TRUE(page->page().linkView->isHidden());
    ASSERT_NE(page->rollView(), nullptr);
    // All twelve cards: a failed link request must not cost the page its home sections.
    EXPECT_EQ(page->rollView()->frame().height(), 1321);
    EXPECT_EQ(page->page().infoNames[0]->text(), "资1");
}

// Without the home reply the page is built from its stored copy at once, and no link request follows:
// the strip keeps the links it had, none after a start.
TEST_F(HomePageLayout15Test, AHomeFailureBuildsFromTheStoredCopyWithoutAskingForLinks) {
    // This opening just fills the store. The second one, offline, shows twelve cards from the
    // stored home reply, yet addressInfo() stays empty although links were stored too.
    openPage(fullReply(), links(0, 1, 0));
    goOffline();
    const auto page = openPage();
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_FALSE(page->addressInfo().has_value());
    EXPECT_TRUE(page->page().linkView->isHidden());
    ASSERT_NE(page->rollView(), nullptr);
    EXPECT_EQ(page->rollView()->frame().height(), 1321);
    EXPECT_FALSE(page->progressHUD()->isVisible());
}

// An empty or cut link reply is no link list: the stored copy stays and the strip shows it.
TEST_F(HomePageLayout15Test, ALinkReplyThatIsNoListKeepsTheStoredCopy) {
    openPage(fullReply(), links(1, 0, 1));
    for (const char* body : {"", "vorniacallback()", R"(vorniacallback([1,2,3]))"}) {
        SCOPED_TRACE(body);
        // The body goes out just as the list has it: nothing at all, a callback without content,
        // and a callback around an array instead of an object.
        server_->serve("/Vornia/" + std::string(kLinkAction), body);
        const auto page = openPage();
        EXPECT_EQ(visibleAlert(), nullptr);
        EXPECT_EQ(page->addressInfo(), links(1, 0, 1));
        // Entries 0, 2 and 3 of the stored copy make two rows of 70. The copy must stay unchanged,
        // as the next round starts from it.
        EXPECT_EQ(page->page().linkView->frame().height(), 140);
        EXPECT_EQ(platform::parseJson(storedJson(kLinkAction, "1001")), links(1, 0, 1));
    }
}

// Every build makes the grid, the rows and the strip's cells anew and keeps its lines: pulls pile
// nothing up.
TEST_F(HomePageLayout15Test, PullsDoNotPileUpViews) {
    // Without links the page also draws the line in the strip's place, so the count covers that
    // line along with the grid and the rows.
    const auto page = openPage(fullReply(), links(0, 0, 0));
    const std::size_t views = descendantCount(*page->page().containScrollView);
    for (int i = 0; i < 3; ++i) {
        pull(*page);
    }
    // One request for the opening and three for the pulls: this proves that each pull did load,
    // without which equal view counts would say nothing.
    EXPECT_EQ(requestsFor(kLinkAction).size(), 4U);
    EXPECT_EQ(descendantCount(*page->page().containScrollView), views);
}

TEST_F(HomePageLayout15Test, OnlyATapOnTheFirstTabReturnsToTheRoot) {
    const auto page = openPage(fullReply(), links(0, 1, 0));
    tap(*page->page().searchButton);
    ASSERT_NE(topScreen(), page.get());
    auto& centre = platform::NotificationCenter::defaultCenter();
    // The posted number is the offset plus the tab's index, so this is the second tab and must
    // change nothing; the offset alone is the first tab.
    centre.post(screens::kClickTab, 1 + screens::kClickTabOffset);
    EXPECT_NE(topScreen(), page.get());
    centre.post(screens::kClickTab, screens::kClickTabOffset);
    settle();
    EXPECT_EQ(topScreen(), page.get());
}

}  // namespace
}  // namespace vorn::testing
