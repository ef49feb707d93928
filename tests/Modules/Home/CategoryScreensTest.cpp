/*
 * Tests the category grids of two levels that lead from a list of categories to the product
 * filter. A test serves a generated list, opens a screen, lets the reply settle and then looks up
 * category buttons by tag: 2000 plus the index on the first level, 1000 plus the index on the
 * second. The layout checks rest on three categories to a row and 96 points for a row. After a
 * tap, topScreen() tells which screen was opened, and its title and request show what was handed
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/Modules/Home/CategoryScreens.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Widgets/VornImageView.h"
#include "tests/Modules/Home/HomeScreenTest.h"

namespace vorn::testing {
namespace {

constexpr const char* kLevel1 = "tabs_getPhotoInfoTabCategory.action";
constexpr const char* kLevel2 = "tabs_getPhotoInfoTabCategoryFromL1toL2.action";

// Seven categories, named 品1 to 品7 with codes C1 to C7.
std::string categories(int count) {
    // Names and codes count from 1 while indexes and tags count from 0, so the category at index 4
    // is 品5 with code C5.
    Dictionary list = Dictionary::array();
    for (int i = 1; i <= count; ++i) {
        list.push_back({{"itemName", "品" + std::to_string(i)},
                        {"code", "C" + std::to_string(i)},
                        {"categoryPicture", "http://pics/c" + std::to_string(i) + ".png"}});
    }
    return list.dump();
}

// The product filter, keeping the category it was handed.
class FilterScreen : public VornBaseViewController, public FilterDataReceiver {
  public:
    // Keeps a copy of the record handed over, so that a test can compare it with the one served.
    void setData(const Dictionary& category) override { category_ = category; }
    const Dictionary& category() const { return category_; }

  private:
    Dictionary category_;
};

class CategoryScreensTest : public HomeScreenTest {
  protected:
    std::shared_ptr<CategoryLevel1Layout1ViewController> openLevel1() {
        auto screen = showScreen<CategoryLevel1Layout1ViewController>("CategoryLevel1Layout1ViewController");
        screen->view();
        settle();
        return screen;
    }
    // Gives nullptr when no view under the grid has the tag, or when the view that has it is no
    // button. Tests use this to tell that a category has not been built.
    static platform::Button* buttonTagged(CategoryGridViewController& screen, int tag) {
        return dynamic_cast<platform::Button*>(screen.contentScrollView()->viewWithTag(tag));
    }
};

TEST_F(CategoryScreensTest, SevenCategoriesMakeThreeRows288High) {
    serve(kLevel1, categories(7));
    const auto screen = openLevel1();

    // Seven categories need (7 + 2) / 3 = 3 rows, and 3 * 96 = 288.
    EXPECT_EQ(screen->contentScrollView()->contentSize().height, 288);
    EXPECT_TRUE(screen->noDataView()->isHidden());
    for (int k = 0; k < 7; ++k) {
        ASSERT_NE(buttonTagged(*screen, 2000 + k), nullptr) << k;
    }
    EXPECT_EQ(buttonTagged(*screen, 2007), nullptr);
    // The third row holds one category, under a line at the bottom of each row.
    const platform::View* lastButton = buttonTagged(*screen, 2006);
    // The row is the button's parent. Index 6 opens the third row, which starts at 2 * 96 = 192.
    EXPECT_EQ(lastButton->superview()->frame(), platform::Rect(0, 192, 320, 95));
    std::vector<double> lineTops;
    for (const auto& view : screen->contentScrollView()->subviews()) {
        // The separating lines are told from the other subviews by their height of 1.
        if (view->frame().height() == 1) {
            lineTops.push_back(view->frame().y());
        }
    }
    EXPECT_EQ(lineTops, (std::vector<double>{96, 192, 288}));
    // The reply is stored under the product-list tab.
    EXPECT_EQ(platform::parseJson(storedJson(kLevel1, "1002")), Dictionary::parse(categories(7)));
}

// The request sent as the view loads is still on its way when the screen first comes into view: it is
// not sent twice, and a grid built again replaces the one shown.
TEST_F(CategoryScreensTest, TheFirstLevelAsksOnceAndNeverStacksItsGrid) {
    serve(kLevel1, categories(4));
    const auto screen = openLevel1();
    EXPECT_EQ(requestsFor(kLevel1).size(), 1U);
    EXPECT_EQ(requestsFor(kLevel1).front().queryValue("customizeTabId"), "1002");
    // Counted before the second build: a grid laid over the old one would raise the number.
    const std::size_t views = screen->contentScrollView()->subviews().size();
    screen->refreshView();
    EXPECT_EQ(screen->contentScrollView()->subviews().size(), views);
}

TEST_F(CategoryScreensTest, AnEmptyReplyShowsTheNoDataViewUntilCategoriesCome) {
    serve(kLevel1, "[]");
    const auto screen = openLevel1();
    EXPECT_FALSE(screen->noDataView()->isHidden());
    // A reply without categories is not stored.
    EXPECT_EQ(storedJson(kLevel1, "1002"), "");

    serve(kLevel1, categories(2));
    // Called directly, as a return to the screen would do. With nothing listed the screen asks
    // again, which makes the second request counted below.
    screen->viewWillAppear(false);  // comes into view again while nothing is listed
    settle();
    EXPECT_EQ(requestsFor(kLevel1).size(), 2U);
    EXPECT_TRUE(screen->noDataView()->isHidden());
    EXPECT_NE(buttonTagged(*screen, 2001), nullptr);
}

TEST_F(CategoryScreensTest, TheLevelsLeadToTheFilterWithTheRightCodes) {
    // Puts the test's own screen under the class name the second level opens, so that the category
    // it receives can be read back.
    registerScreen<FilterScreen>("QuonProductLayout1FiltrateViewController");
    serve(kLevel1, categories(7));
    server_->serve("/Vornia/" + std::string(kLevel2), "vorniacallback(" + categories(3) + ")");
    const auto level1 = openLevel1();

    // Tag 2004 is index 4, the fifth category. Its name becomes the title of the next screen and
    // its code C5 goes out with that screen's request.
    tap(*buttonTagged(*level1, 2004));
    const auto* level2 = dynamic_cast<CategoryLevel2Layout1ViewController*>(topScreen());
    ASSERT_NE(level2, nullptr);
    settle();
    EXPECT_EQ(level2->title(), "品5");
    const auto requests = requestsFor(kLevel2);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests.front().queryValue("categoryCode"), "C5");
    EXPECT_EQ(requests.front().queryValue("customizeTabId"), "1002");

    // Tag 1001 is index 1, the second of the three records served, and the filter gets that whole
    // record. The cast is there because buttonTagged() takes a screen that is not const.
    tap(*buttonTagged(*const_cast<CategoryLevel2Layout1ViewController*>(level2), 1001));
    const auto* filter = dynamic_cast<FilterScreen*>(topScreen());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->title(), "品2");
    EXPECT_EQ(filter->category(), Dictionary::parse(categories(3))[1]);
}

TEST_F(CategoryScreensTest, WithoutAProductTabOrACodeNothingIsMadeUp) {
    // This description has no modules, so there is no product tab to name and its id goes out
    // empty. The screen is also opened without a first level, so no category is known and the code
    // is left out of the query altogether.
    installDescription(description("layout16", /*withModules=*/false));
    serve(kLevel2, categories(1));
    const auto level2 =
        showScreen<CategoryLevel2Layout1ViewController>("CategoryLevel2Layout1ViewController");
    level2->view();
    settle();
    const auto requests = requestsFor(kLevel2);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests.front().queryValue("customizeTabId"), "");
    EXPECT_EQ(requests.front().query.count("categoryCode"), 0U);
    // The category's attribute filter opens.
    tap(*buttonTagged(*level2, 1000));
    // No filter is registered in this test, so the screen on top is a ClassNamedScreen, which can
    // tell the name it was opened by.
    const auto* filter = dynamic_cast<screens::ClassNamedScreen*>(topScreen());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->screenClassName(), "QuonProductLayout1FiltrateViewController");
}

// The category buttons and pictures under `view`, at any depth.
std::pair<std::size_t, std::size_t> buttonsAndPictures(const platform::View& view) {
    // The two comparisons count `view` itself as 0 or 1; the loop then adds the counts of its
    // subviews.
    std::pair<std::size_t, std::size_t> found{dynamic_cast<const platform::Button*>(&view) != nullptr,
                                              dynamic_cast<const VornImageView*>(&view) != nullptr};
    for (const auto& subview : view.subviews()) {
        const auto [buttons, pictures] = buttonsAndPictures(*subview);
        found.first += buttons;
        found.second += pictures;
    }
    return found;
}

// A reply of 10,000 categories builds the rows in sight and a list's height above and below them, not
// a picture and a button per category; scrolled to its end, the grid's last category opens.
TEST_F(CategoryScreensTest, ThousandsOfCategoriesBuildOnlyTheRowsNearSight) {
    constexpr int kCount = 10000;
    serve(kLevel1, categories(kCount));
    server_->serve("/Vornia/" + std::string(kLevel2), "vorniacallback(" + categories(1) + ")");
    const auto screen = openLevel1();
    platform::ScrollView& grid = *screen->contentScrollView();
    // Integer division rounds the rows up: 10002 / 3 = 3334 rows, which are 320064 points high.
    ASSERT_EQ(grid.contentSize().height, 96.0 * ((kCount + 2) / 3));
    // Three heights of the grid, the one in sight and one on either side, divided into rows, plus
    // one for a row cut by the edge. A grid 480 high would allow 1440 / 96 + 1 = 16 rows and so 48
    // buttons.
    const auto rowsNearSight = static_cast<std::size_t>(std::ceil(3 * grid.bounds().height() / 96)) + 1;
    const auto expectBuiltNearSight = [&](int firstInSight) {
        const auto [buttons, pictures] = buttonsAndPictures(grid);
        // An upper bound and not an exact count, since at either end of the list there are no rows
        // on one side.
        EXPECT_LE(buttons, 3 * rowsNearSight);
        EXPECT_EQ(pictures, buttons);
        EXPECT_NE(buttonTagged(*screen, 2000 + firstInSight), nullptr) << firstInSight;
    };

    expectBuiltNearSight(0);
    EXPECT_EQ(buttonTagged(*screen, 2000 + kCount - 1), nullptr);

    // Scrolling to the end must build the last rows and also let the first ones go, which the
    // check on tag 2000 proves.
    grid.setContentOffset(grid.maximumContentOffset());
    expectBuiltNearSight(kCount - 1);
    EXPECT_EQ(buttonTagged(*screen, 2000), nullptr);
    platform::Button* last = buttonTagged(*screen, 2000 + kCount - 1);
    ASSERT_NE(last, nullptr);
    tap(*last);
    const auto* level2 = dynamic_cast<CategoryLevel2Layout1ViewController*>(topScreen());
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ(level2->title(), "品" + std::to_string(kCount));
    // Lets the request of the second level just opened be answered before the test ends.
    settle();
}

TEST_F(CategoryScreensTest, ATagOutsideTheListDoesNothing) {
    serve(kLevel1, categories(2));
    const auto screen = openLevel1();
    // With two categories the valid tags are 2000 and 2001. Tried are the tags just below and just
    // above them, and 1000, which would be valid on the second level.
    for (const int tag : {1999, 2002, 1000}) {
        platform::Button stray;
        stray.setTag(tag);
        screen->buttonAction(stray);
        EXPECT_EQ(topScreen(), screen.get()) << tag;
    }
}

TEST_F(CategoryScreensTest, AFailedRequestAlertsAtEitherLevel) {
    goOffline();
    for (const char* level : {"CategoryLevel1Layout1ViewController", "CategoryLevel2Layout1ViewController"}) {
        SCOPED_TRACE(level);
        // Opened by class name but held as the grid class that both levels share, so one loop can
        // check them.
        const auto screen = showScreen<CategoryGridViewController>(level);
        screen->view();
        settle();
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), "加载失败");
        // Closed here, so the alert seen in the next round is that round's own.
        EXPECT_TRUE(visibleAlert()->tapButton("确定"));
        EXPECT_FALSE(screen->progressHUD()->isVisible());
        EXPECT_EQ(screen->contentScrollView()->contentSize().height, 0);
    }
}

}  // namespace
}  // namespace vorn::testing
