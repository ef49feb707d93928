/*
 * Drives a Home_PageLayout14ViewController with served replies, taps and advanced time, and checks
 * what it shows and which screen ends up on top. A test hands a reply to openPage(), which serves
 * it, shows the page and lets it settle; the test then reads the views through page(). Taps push
 * screens on navigation_, so a test returns with backToPage() before it tries the next one. Detail
 * screens are registered under the class name the page asks for, before the tap that opens them.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Home/CategoryScreens.h"
#include "Classes/Modules/Home/Home_PageLayout14ViewController.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/Modules/Home/HomeRecords.h"
#include "tests/Modules/Home/HomeScreenTest.h"

namespace vorn::testing {
namespace {

using View = Home_PageLayout14View;

using home_records::branches;
using home_records::categories;
using home_records::products;
using home_records::records;

// records() counts from 1 while the page's view arrays count from 0, so 资3 is expected at index 2.
Dictionary informations(int count) {
    return records(count, [](int i) {
        return Dictionary{{"itemName", "资" + std::to_string(i)}, {"categoryPicture", "http://pics/i.png"}};
    });
}
// Gives record i the id A(i + 1) and the slot from the list, which may be a number or a text: {5,
// "2"} makes A1 for slot 5 and A2 for slot 2.
Dictionary advertised(const std::vector<Dictionary>& slots) {
    Dictionary list = Dictionary::array();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        list.push_back({{"id", "A" + std::to_string(i + 1)},
                        {"advertisement", slots[i]},
                        {"advertisingImage", "http://pics/a.png"}});
    }
    return list;
}

// A screen of another module that keeps what it is handed.
class DetailScreen : public VornBaseViewController, public ProductIdReceiver, public DataInfoReceiver {
  public:
    void setProductId(const std::string& id) override { productId = id; }
    void setDataInfo(const Dictionary& record) override { dataInfo = record; }
    std::string productId;
    Dictionary dataInfo;
};

class HomePageLayout14Test : public HomeScreenTest {
  protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        installDescription(description("layout14"));
    }

    // Order matters: the reply is served before the page loads and asks for it, and TabId is set
    // before view() is called. After settle() a test can read texts and frames at once.
    std::shared_ptr<Home_PageLayout14ViewController> openPage(const Dictionary& reply) {
        serve(kHomePageLayout14.requestAction, reply.dump());
        auto page = showScreen<Home_PageLayout14ViewController>("Home_PageLayout14ViewController");
        page->setControllerInfo({{"TabId", "1001"}});
        page->view();
        settle();
        return page;
    }
    // Pulls the page again with a new reply.
    void refresh(Home_PageLayout14ViewController& page, const Dictionary& reply) {
        serve(kHomePageLayout14.requestAction, reply.dump());
        // The same page asks again, so references to its views taken before the refresh still hold
        // and show the new reply.
        page.initData();
        settle();
    }
    template <typename Screen>
    const Screen* top() const {
        return dynamic_cast<const Screen*>(topScreen());
    }
    void backToPage() { navigation_->popToRootViewController(false); }
    static double bottom(const platform::View& view) { return view.frame().maxY(); }
};

TEST_F(HomePageLayout14Test, SixOfSevenCategoriesShowAndOpenByTheirCode) {
    Dictionary seven = categories(7);
    // A code of one space counts as no code, so this tile leads to the first level instead of a
    // level 2 screen.
    seven[1]["code"] = " ";
    const auto page = openPage({{"productClass", seven}});
    const View& parts = page->page();
    EXPECT_EQ(parts.productLabels[0]->text(), "类1");
    EXPECT_EQ(parts.productLabels[5]->text(), "类6");

    tap(*parts.productButtons[5]);
    const auto* level2 = top<CategoryLevel2Layout1ViewController>();
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ(level2->codeString(), "C6");
    EXPECT_EQ(level2->title(), "类6");
    backToPage();

    tap(*parts.productButtons[1]);  // a blank code: the first level
    EXPECT_NE(top<CategoryLevel1Layout1ViewController>(), nullptr);
    backToPage();

    // A shorter list empties the tiles it no longer fills; a tap on one opens nothing.
    refresh(*page, {{"productClass", categories(2)}});
    EXPECT_EQ(parts.productLabels[1]->text(), "类2");
    EXPECT_EQ(parts.productLabels[2]->text(), "");
    tap(*parts.productButtons[2]);
    EXPECT_EQ(topScreen(), page.get());
}

TEST_F(HomePageLayout14Test, TheFourthInformationTileLeadsToAllCategoriesWhenMoreFollow) {
    struct Case {
        int count;
        const char* fourthLabel;
        const char* opens;
        const char* title;
    };
    // Four records fill the four tiles, and the last opens its own category. With five, the fourth
    // tile shows 更多 in place of 资4 and opens the categories under the title 资讯.
    const Case cases[] = {
        {4, "资4", "QuonPhoto_H_Info_Tab_Level2Layout2ViewController", "资4"},
        {5, "更多", "QuonPhoto_H_Info_Tab_Level2Layout1ViewController", "资讯"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto page = openPage({{"informations", informations(c.count)}});
        const View& parts = page->page();
        EXPECT_EQ(parts.infoLabels[2]->text(), "资3");
        EXPECT_EQ(parts.infoLabels[3]->text(), c.fourthLabel);
        tap(*parts.infoButtons[3]);
        EXPECT_TRUE(screens::isScreenOfClass(topScreen(), c.opens));
        EXPECT_EQ(topScreen()->title(), c.title);
    }
}

TEST_F(HomePageLayout14Test, AdvertisedProductsShowInTheSlotTheyName) {
    registerScreen<DetailScreen>("QuonProductListLayout1DetailViewController");
    // A1 asks for slot 5, which the page does not show, and is left out; A2 asks for slot 2 as a
    // text and is listed as the number 2.
    const auto page = openPage({{"advertiseProducts", advertised({5, "2"})}});
    const View& parts = page->page();
    EXPECT_EQ(page->bigImageList(), std::vector<int>{2});

    // Slots count from 1 and buttons from 0: button 1 is slot 2, and buttons 0 and 2, tried below,
    // belong to slots 1 and 3, which no record names.
    tap(*parts.advertisementButtons[1]);
    ASSERT_NE(top<DetailScreen>(), nullptr);
    EXPECT_EQ(top<DetailScreen>()->productId, "A2");
    backToPage();
    for (const std::size_t empty : {0U, 2U}) {
        tap(*parts.advertisementButtons[empty]);
        EXPECT_EQ(topScreen(), page.get());
    }
    platform::Button beyond;  // slot 5 has no picture; even a button for it opens nothing
    // The tag carries the slot as base plus number, so a loose button can ask for a slot outside
    // the page.
    beyond.setTag(View::kSlotTagBase + 5);
    page->advertiseProductAction(beyond);
    EXPECT_EQ(topScreen(), page.get());

    // A slot the next reply leaves empty loses the picture it showed.
    parts.advertisements[1]->setImage(platform::GraphicsContext({4, 4}, false, 1).makeImage());
    // The picture was put in by hand, so the null below proves that it was cleared and not just
    // never loaded.
    refresh(*page, {{"advertiseProducts", advertised({1})}});
    EXPECT_EQ(page->bigImageList(), std::vector<int>{1});
    EXPECT_EQ(parts.advertisements[1]->image(), nullptr);
    tap(*parts.advertisementButtons[1]);
    EXPECT_EQ(topScreen(), page.get());
}

TEST_F(HomePageLayout14Test, TheRollTurnsAPageEveryFiveSeconds) {
    struct Case {
        int count;
        std::size_t boxesShown;
        std::vector<int> pages;  // after each 5 s step
    };
    // A roll page holds three boxes. 13 products are cut to 12 boxes on four pages, so the turns
    // go 1, 2, 3 and back to 0; 4 products need two pages, so the roll goes 1, 0, 1.
    const Case cases[] = {{13, 12, {1, 2, 3, 0}}, {4, 4, {1, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto page = openPage({{"productList", products(c.count)}});
        const View& parts = page->page();
        EXPECT_FALSE(parts.rollScrollView->isHidden());
        for (std::size_t box = 0; box < View::kRollProducts; ++box) {
            EXPECT_EQ(parts.rollProductViews[box]->isHidden(), box >= c.boxesShown) << box;
        }
        EXPECT_EQ(parts.nameLabels[c.boxesShown - 1]->text(), "茶" + std::to_string(c.boxesShown));
        EXPECT_EQ(parts.priceLabels[0]->text(), "￥25元/件");
        EXPECT_EQ(page->currentRollPage(), 0);
        advance(1);  // each look then comes a second after a turn, when the roll has stopped scrolling
        for (const int expected : c.pages) {
            advance(Home_PageLayout14ViewController::kRollSeconds);
            EXPECT_EQ(page->currentRollPage(), expected);
            EXPECT_EQ(parts.rollScrollView->contentOffset().x,
                      expected * parts.rollScrollView->frame().width());
        }
    }
}

TEST_F(HomePageLayout14Test, ADraggedRollTurnsOnFromWhereItWasLeft) {
    registerScreen<DetailScreen>("QuonProductListLayout1DetailViewController");
    const auto page = openPage({{"productList", products(12)}});
    const View& parts = page->page();
    // Left 100 points short of page 2, the roll already counts as on page 2. The next turn then
    // gives 3; a count kept apart from the scroll position would give 1.
    parts.rollScrollView->setContentOffset({2 * parts.rollScrollView->frame().width() - 100, 0});
    EXPECT_EQ(page->currentRollPage(), 2);
    advance(Home_PageLayout14ViewController::kRollSeconds);
    EXPECT_EQ(page->currentRollPage(), 3);

    tap(*parts.rollButtons[10]);
    ASSERT_NE(top<DetailScreen>(), nullptr);
    EXPECT_EQ(top<DetailScreen>()->productId, "11");
}

TEST_F(HomePageLayout14Test, TheDisplayOnlyEditionHidesTheRollsPrices) {
    // Written before the page opens, so that the setting is in place when the roll is built.
    platform::writePropertyList(bundle_.file("Settings.plist"), {{"XVORNIAX_tmEdition", "1"}});
    const auto page = openPage({{"productList", products(1)}});
    EXPECT_TRUE(page->page().priceLabels[0]->isHidden());
    EXPECT_EQ(page->page().nameLabels[0]->text(), "茶1");
}

TEST_F(HomePageLayout14Test, TheBannerFollowsTheRollOrTheAdvertisedProducts) {
    struct Case {
        int products;
        int branches;
        double bannerHeight;
    };
    // Products decide where the banner stands and branches how high it is, 115 or 0; the four rows
    // try each pairing.
    const Case cases[] = {{3, 2, 115}, {0, 2, 115}, {3, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.products << " products, " << c.branches << " branches");
        const auto page =
            openPage({{"productList", products(c.products)}, {"branchInfoList", branches(c.branches)}});
        const View& parts = page->page();
        const platform::View& banner = *page->advertistingView();
        EXPECT_EQ(parts.rollScrollView->isHidden(), c.products == 0);
        // Without products the hidden roll leaves no gap: the banner moves up to the third
        // advertised picture.
        const double above =
            c.products == 0 ? bottom(*parts.advertisements[2]) : bottom(*parts.rollScrollView);
        EXPECT_EQ(banner.frame(), platform::Rect(8, above + 8, 305, c.bannerHeight));
        EXPECT_EQ(parts.containScrollView->contentSize().height, bottom(banner) + 8);
        if (c.branches == 0) {
            EXPECT_EQ(page->advertistingView()->dataSource(),
                      Dictionary::array({{{"pic1", "branchInfo_default.png"}}}));
        }
    }
}

TEST_F(HomePageLayout14Test, ABranchOpensItsDetail) {
    registerScreen<DetailScreen>("QuonAbout_MerchantLayout1DetailViewController");
    const auto page = openPage({{"branchInfoList", branches(2)}});
    VornAdvertisingButtonView& banner = *page->advertistingView();
    // Index 1 is the second branch. The detail gets the whole record, not just an id.
    banner.didChoose(banner.displayView(), 1);
    ASSERT_NE(top<DetailScreen>(), nullptr);
    EXPECT_EQ(top<DetailScreen>()->dataInfo, branches(2)[1]);
    EXPECT_EQ(top<DetailScreen>()->title(), "门店");
}

TEST_F(HomePageLayout14Test, AnyTabTapReturnsTheHomeTabToItsRoot) {
    registerScreen<DetailScreen>("QuonProductListLayout1DetailViewController");
    const auto page = openPage({{"productList", products(1)}});
    // The tab's number makes no difference here. Each round starts with a tap on the page, so the
    // second also depends on the return made in the first.
    for (const int tab : {0, 3}) {
        SCOPED_TRACE(tab);
        tap(*page->page().rollButtons[0]);
        ASSERT_NE(top<DetailScreen>(), nullptr);
        // Hidden by hand, so that the last check shows the return bringing the bar back.
        navigation_->setNavigationBarHidden(true);
        platform::NotificationCenter::defaultCenter().post(screens::kClickTab,
                                                           screens::kClickTabOffset + tab);
        advance(1);
        EXPECT_EQ(topScreen(), page.get());
        EXPECT_FALSE(navigation_->isNavigationBarHidden());
    }
}

}  // namespace
}  // namespace vorn::testing
