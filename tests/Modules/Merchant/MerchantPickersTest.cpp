/*
 * Tests the screens that pick a merchant filter step by step: province, city and district, or
 * category and subcategory. A page lists the served records under a first row meaning all, and
 * tapping a row either posts a filter or opens the next, narrower page. CityPickerTest covers the
 * city page, its stored lists and the way back to the merchant list; PickerPagesTest runs the
 * other pages through tables of levels. Posted filters gather in filters_, so a test that loops
 * over several pages has to clear it each round.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Merchant/CategoryPickers.h"
#include "Classes/Modules/Merchant/RegionPickers.h"
#include "tests/Modules/Merchant/MerchantTest.h"

namespace vorn::testing {
namespace {

using merchant::QuonAbout_MerchantLayout1CityViewController;

constexpr const char* kCities = "mctab_getBranchCitys.action";

// The district step, keeping what it is handed.
class DistrictScreen : public VornBaseViewController,
                       public DataInfoReceiver,
                       public FromSingleOrderFlexiFormReceiver {
  public:
    void setDataInfo(const Dictionary& record) override { record_ = record; }
    void setFromSingleOrderFlexiForm(bool fromForm) override { fromForm_ = fromForm; }
    Dictionary record_;
    bool fromForm_ = false;
};

// Has no behaviour of its own: the picker only needs to find it on the navigation stack.
class MerchantListScreen : public VornBaseViewController {};

// Opens the city page for a given province, which selects both the cities asked for and the stored
// list used when loading fails.
class CityPickerTest : public MerchantTest {
  protected:
    using Picker = QuonAbout_MerchantLayout1CityViewController;

    // The province and the tab are set before view() is called and the work settles, since the
    // request carries both.
    std::shared_ptr<Picker> openPicker(const std::string& provinceId) {
        auto picker = showScreen<Picker>("QuonAbout_MerchantLayout1CityViewController", [&](Picker& screen) {
            screen.setDataInfo({{"provinceId", provinceId}});
            screen.setControllerInfo({{"TabId", "1007"}});
        });
        picker->view();
        settle();
        return picker;
    }
    // The row for all keeps its label under department while cities use cityName, so the key
    // present decides which one is read.
    static std::vector<std::string> names(const Picker& picker) {
        std::vector<std::string> found;
        for (const Dictionary& row : picker.dataSource()) {
            found.push_back(
                platform::stringForKey(row, platform::hasKey(row, "department") ? "department" : "cityName"));
        }
        return found;
    }
};

// The stored key is the tab id followed by the province id, so 1007 and 11 give 100711. Province
// 12 gets a key of its own and leaves the list of 11 in place, which is why 11 still shows
// offline. Province 99 was not stored, so it alerts and shows the no-data view.
TEST_F(CityPickerTest, TheCitiesFollowAnAllRowAndAreKeptPerProvince) {
    serve(kCities, R"([{"id": 31, "cityName": "杭州"}, {"id": "32", "cityName": "宁波"}])");
    const auto zhejiang = openPicker("11");
    const auto sent = requestsFor(kCities).back();
    EXPECT_EQ(sent.queryValue("customizeTabId"), "1007");
    EXPECT_EQ(sent.queryValue("provinceId"), "11");
    // The row for all is added by the page; the reply holds just the two cities.
    EXPECT_EQ(names(*zhejiang), (std::vector<std::string>{"全部", "杭州", "宁波"}));
    EXPECT_TRUE(zhejiang->noDataView()->isHidden());

    serve(kCities, R"([{"id": 41, "cityName": "南京"}])");
    openPicker("12");
    EXPECT_NE(storedJson(kCities, "100711"), "");
    EXPECT_NE(storedJson(kCities, "100712"), "");

    goOffline();
    const auto offline = openPicker("11");
    EXPECT_EQ(names(*offline), (std::vector<std::string>{"全部", "杭州", "宁波"}));
    EXPECT_EQ(visibleAlert(), nullptr);
    const auto unknown = openPicker("99");
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
    EXPECT_FALSE(unknown->noDataView()->isHidden());
}

// An empty array is a valid answer that there are no cities. Even the row for all is left out, and
// the list stored by the first visit is removed so that it can't come back later.
TEST_F(CityPickerTest, AnEmptyReplyLeavesNoRowsAndForgetsTheStoredList) {
    serve(kCities, R"([{"id": 31, "cityName": "杭州"}])");
    openPicker("11");
    serve(kCities, "[]");
    const auto picker = openPicker("11");
    EXPECT_TRUE(picker->dataSource().empty());
    EXPECT_FALSE(picker->noDataView()->isHidden());
    EXPECT_EQ(storedJson(kCities, "100711"), "");
}

// The first row ends the selection with the province as the filter, while a city only leads on to
// its districts. The city id arrives as the number 31 and is handed on as the string "31", without
// the province.
TEST_F(CityPickerTest, AllFiltersByTheProvinceAndACityOpensItsDistricts) {
    registerScreen<DistrictScreen>("QuonAbout_MerchantLayout1AreaViewController");
    serve(kCities, R"([{"id": 31, "cityName": "杭州"}])");
    const auto picker = openPicker("11");
    picker->didSelectedAtIndex(picker->dataTableView(), 0);
    ASSERT_EQ(filters_.size(), 1U);
    EXPECT_EQ(filters_.front(), (Dictionary{{"provinceId", "11"}}));
    EXPECT_EQ(topScreen(), picker.get());  // no merchant list to go back to
    EXPECT_EQ(picker->selectIndex(), 0);

    picker->didSelectedAtIndex(picker->dataTableView(), 1);
    const auto* district = dynamic_cast<DistrictScreen*>(topScreen());
    ASSERT_NE(district, nullptr);
    EXPECT_EQ(district->record_, (Dictionary{{"cityId", "31"}}));
    // The district page is told that it was opened from this form, besides getting the city and
    // the tab.
    EXPECT_TRUE(district->fromForm_);
    EXPECT_EQ(platform::stringForKey(district->controllerInfo(), "TabId"), "1007");
}

// With a merchant list beneath it, the picker goes back to that list after posting; in the test
// above there is none and the picker stays on top.
TEST_F(CityPickerTest, AllGoesBackToTheMerchantListOnTheStack) {
    registerScreen<MerchantListScreen>("QuonAbout_MerchantLayout1ViewController");
    serve(kCities, R"([{"id": 31, "cityName": "杭州"}])");
    const auto list = showScreen<MerchantListScreen>("QuonAbout_MerchantLayout1ViewController");
    // The picker recognises the list by this name, so it has to be set on a screen made directly
    // from its C++ type.
    list->setScreenClassName("QuonAbout_MerchantLayout1ViewController");  // as made by class name
    auto picker = std::dynamic_pointer_cast<QuonAbout_MerchantLayout1CityViewController>(
        screens::createScreen("QuonAbout_MerchantLayout1CityViewController"));
    picker->setDataInfo({{"provinceId", "11"}});
    // Pushed straight onto the stack so that the list stays underneath.
    navigation_->pushViewController(picker, false);
    picker->view();
    settle();
    picker->didSelectedAtIndex(picker->dataTableView(), 0);
    EXPECT_EQ(topScreen(), list.get());
}

}  // namespace
}  // namespace vorn::testing

namespace vorn::testing {
namespace {

using merchant::MerchantPickerScreen;

// Works through the common base class MerchantPickerScreen, so one test body can serve pages that
// differ only in class name, action and keys.
class PickerPagesTest : public MerchantTest {
  protected:
    std::shared_ptr<MerchantPickerScreen> openPage(const std::string& className, const Dictionary& dataInfo) {
        auto page = showScreen<MerchantPickerScreen>(className, [&](MerchantPickerScreen& screen) {
            // The first levels are opened with an empty dictionary, and for them setDataInfo is
            // not called at all, as nothing was chosen before them.
            if (!dataInfo.empty()) {
                screen.setDataInfo(dataInfo);
            }
            screen.setControllerInfo({{"TabId", "1007"}});
        });
        page->view();
        settle();
        return page;
    }
    // Each kind of page names its rows under a different key; the first one present is used. A
    // record with none of them gives an empty string.
    static std::string rowName(const MerchantPickerScreen& page, std::size_t row) {
        const Dictionary& record = platform::valueAtIndex(page.dataSource(), row);
        for (const char* key : {"department", "provinceName", "districtsName", "itemName"}) {
            if (platform::hasKey(record, key)) {
                return platform::stringForKey(record, key);
            }
        }
        return {};
    }
    // Null when the top screen is not a picker, so callers assert on it before reading.
    const MerchantPickerScreen* topPage() const { return dynamic_cast<MerchantPickerScreen*>(topScreen()); }
};

// At the first level, all means no filter, which is posted as nullopt and not as an empty
// dictionary. A record posts nothing: its id or code is handed to the next page, with level 1
// added for a category.
TEST_F(PickerPagesTest, TheFirstLevelsPostNothingForAllAndOpenTheNextLevel) {
    struct Level {
        const char* className;
        const char* action;
        const char* records;
        std::map<std::string, std::string> sent;
        const char* nextClass;
        Dictionary handed;
    };
    const std::vector<Level> levels = {
        {"QuonAbout_MerchantLayout1ProvinceViewController",
         "mctab_getBranchProvinces.action",
         R"([{"id": 33, "provinceName": "浙江省"}])",
         {{"customizeTabId", "1007"}},
         "QuonAbout_MerchantLayout1CityViewController",
         {{"provinceId", "33"}}},
        {"QuonAbout_MerchantLayout1Category1ViewController",
         "tabs_getPhotoInfoTabCategory.action",
         R"([{"code": "C01", "itemName": "茶馆"}])",
         {{"customizeTabId", "1007"}, {"current", "1"}},
         "QuonAbout_MerchantLayout1Category2ViewController",
         {{"categoryId", "C01"}, {"level", "1"}}},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(level.className);
        // The fixture lives through the whole loop, so filters of the previous page would
        // otherwise be counted here.
        filters_.clear();
        serve(level.action, level.records);
        const auto page = openPage(level.className, Dictionary::object());
        // Compares the whole map, so an extra parameter fails the test as much as a missing one.
        EXPECT_EQ(lastParameters(level.action), level.sent);
        ASSERT_EQ(page->dataSource().size(), 2U);
        EXPECT_EQ(rowName(*page, 0), "全部");
        page->didSelectedAtIndex(page->dataTableView(), 0);
        EXPECT_EQ(filters_, (std::vector<std::optional<Dictionary>>{std::nullopt}));
        EXPECT_EQ(page->selectIndex(), 0);

        page->didSelectedAtIndex(page->dataTableView(), 1);
        const auto* next = topPage();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->screenClassName(), level.nextClass);
        EXPECT_EQ(next->dataInfo(), level.handed);
        EXPECT_EQ(platform::stringForKey(next->controllerInfo(), "TabId"), "1007");
        EXPECT_EQ(filters_.size(), 1U);  // opening the next level posts nothing
    }
}

// At the last level, all posts back exactly what the page was opened with, and a record posts its
// own key alone. For city 3301, all gives cityId 3301 and district 51 gives area 51 without the
// city. For category C01, all keeps level 1, while C0101 is posted without a level.
TEST_F(PickerPagesTest, TheLastLevelsPostTheLevelAboveForAllAndTheirOwnChoiceAlone) {
    struct Level {
        const char* className;
        Dictionary opened;
        const char* action;
        const char* records;
        std::map<std::string, std::string> sent;
        Dictionary chosen;
    };
    const std::vector<Level> levels = {
        {"QuonAbout_MerchantLayout1AreaViewController",
         {{"cityId", "3301"}},
         "mctab_getExitBranchDistricts.action",
         R"([{"id": 51, "districtsName": "上城区"}])",
         {{"customizeTabId", "1007"}, {"cityId", "3301"}},
         {{"area", "51"}}},
        {"QuonAbout_MerchantLayout1Category2ViewController",
         {{"categoryId", "C01"}, {"level", "1"}},
         "tabs_getPhotoInfoTabCategoryFromL1toL2.action",
         R"([{"code": "C0101", "itemName": "茶楼"}])",
         {{"customizeTabId", "1007"}, {"categoryCode", "C01"}, {"current", "1"}},
         {{"categoryId", "C0101"}}},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(level.className);
        filters_.clear();
        serve(level.action, level.records);
        const auto page = openPage(level.className, level.opened);
        EXPECT_EQ(lastParameters(level.action), level.sent);
        // Both rows can be tapped on one page because it stays open after the first post.
        page->didSelectedAtIndex(page->dataTableView(), 0);
        page->didSelectedAtIndex(page->dataTableView(), 1);
        EXPECT_EQ(filters_, (std::vector<std::optional<Dictionary>>{level.opened, level.chosen}));
        EXPECT_EQ(topScreen(), page.get());  // no merchant list on the stack: the page stays
    }
}

// Lists are stored per category: C02 is loaded after C01 and must not replace it. An empty body is
// a failure, so C01 still shows its stored list without an alert, unlike an empty array, which
// removes the stored list on the city page.
TEST_F(PickerPagesTest, EachCategoryKeepsItsOwnListAndNothingNeverForgetsIt) {
    constexpr const char* kSubCategories = "tabs_getPhotoInfoTabCategoryFromL1toL2.action";
    serve(kSubCategories, R"([{"code": "C0101", "itemName": "茶楼"}])");
    openPage("QuonAbout_MerchantLayout1Category2ViewController", {{"categoryId", "C01"}, {"level", "1"}});
    serve(kSubCategories, R"([{"code": "C0201", "itemName": "茶具店"}])");
    openPage("QuonAbout_MerchantLayout1Category2ViewController", {{"categoryId", "C02"}, {"level", "1"}});

    server_->serve("/Vornia/" + std::string(kSubCategories), "");
    const auto afterNothing =
        openPage("QuonAbout_MerchantLayout1Category2ViewController", {{"categoryId", "C01"}, {"level", "1"}});
    // Row 0 is the row for all, so the first served record is at 1.
    EXPECT_EQ(rowName(*afterNothing, 1), "茶楼");
    EXPECT_EQ(visibleAlert(), nullptr);

    goOffline();
    // C02 is reopened offline to show that its list, too, was kept apart and outlived the visit to
    // C01.
    const auto second =
        openPage("QuonAbout_MerchantLayout1Category2ViewController", {{"categoryId", "C02"}, {"level", "1"}});
    EXPECT_EQ(rowName(*second, 1), "茶具店");
}

}  // namespace
}  // namespace vorn::testing
