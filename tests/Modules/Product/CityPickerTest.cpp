/*
 * Checks the city step of the merchant filter. The picker asks for the cities of one province,
 * puts an "all" row on top and stores the reply per tab and province for use when the server can't
 * be reached. Choosing "all" posts a refresh with the province and goes back to the merchant list
 * if one is on the stack; choosing a city opens the district step. Province and tab are handed
 * over before the picker is shown, since both go into the request.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Product/QuonAbout_MerchantLayout1CityViewController.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "tests/Modules/Product/ProductTest.h"

namespace vorn::testing {
namespace {

using product::QuonAbout_MerchantLayout1CityViewController;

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

// Adds nothing to its base; its own type and registered name are what let a test put a merchant
// list on the stack.
class MerchantListScreen : public VornBaseViewController {};

class CityPickerTest : public ProductTest {
  protected:
    using Picker = QuonAbout_MerchantLayout1CityViewController;

    // Each call builds a new stack and window, so a second picker shares no screen state with the
    // first and can know earlier cities only from storage.
    std::shared_ptr<Picker> openPicker(const std::string& provinceId) {
        auto picker = showScreen<Picker>("QuonAbout_MerchantLayout1CityViewController", [&](Picker& screen) {
            screen.setDataInfo({{"provinceId", provinceId}});
            screen.setControllerInfo({{"TabId", "1007"}});
        });
        picker->view();
        settle();
        return picker;
    }
    static std::vector<std::string> names(const Picker& picker) {
        std::vector<std::string> found;
        for (const Dictionary& row : picker.dataSource()) {
            // The "all" row keeps its text under "department" while city rows use "cityName", so
            // the key present decides which one is read.
            found.push_back(
                platform::stringForKey(row, platform::hasKey(row, "department") ? "department" : "cityName"));
        }
        return found;
    }
};

TEST_F(CityPickerTest, TheCitiesFollowAnAllRowAndAreKeptPerProvince) {
    // One id is a number and the other a string, and both kinds have to give a row.
    serve(kCities, R"([{"id": 31, "cityName": "杭州"}, {"id": "32", "cityName": "宁波"}])");
    const auto zhejiang = openPicker("11");
    const auto sent = requestsFor(kCities).back();
    EXPECT_EQ(sent.queryValue("customizeTabId"), "1007");
    EXPECT_EQ(sent.queryValue("provinceId"), "11");
    EXPECT_EQ(names(*zhejiang), (std::vector<std::string>{"全部", "杭州", "宁波"}));
    EXPECT_TRUE(zhejiang->noDataView()->isHidden());

    serve(kCities, R"([{"id": 41, "cityName": "南京"}])");
    openPicker("12");
    // The storage key is the tab id followed by the province id: "1007" and "11" give "100711".
    // Loading province 12 must not replace the list of province 11.
    EXPECT_NE(storedJson(kCities, "100711"), "");
    EXPECT_NE(storedJson(kCities, "100712"), "");

    goOffline();
    // With a stored list the failed request stays silent. Province 99 was never loaded, so there
    // the user gets the alert and the no-data view.
    const auto offline = openPicker("11");
    EXPECT_EQ(names(*offline), (std::vector<std::string>{"全部", "杭州", "宁波"}));
    EXPECT_EQ(visibleAlert(), nullptr);
    const auto unknown = openPicker("99");
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
    EXPECT_FALSE(unknown->noDataView()->isHidden());
}

TEST_F(CityPickerTest, AnEmptyReplyLeavesNoRowsAndForgetsTheStoredList) {
    serve(kCities, R"([{"id": 31, "cityName": "杭州"}])");
    openPicker("11");
    // An empty reply is a valid answer, not a failure: it replaces the earlier list, removes the
    // stored copy and leaves out even the "all" row.
    serve(kCities, "[]");
    const auto picker = openPicker("11");
    EXPECT_TRUE(picker->dataSource().empty());
    EXPECT_FALSE(picker->noDataView()->isHidden());
    EXPECT_EQ(storedJson(kCities, "100711"), "");
}

TEST_F(CityPickerTest, AllFiltersByTheProvinceAndACityOpensItsDistricts) {
    // Registered before the picker is used, because the district step is created by class name
    // when a city is chosen.
    registerScreen<DistrictScreen>("QuonAbout_MerchantLayout1AreaViewController");
    serve(kCities, R"([{"id": 31, "cityName": "杭州"}])");
    const auto picker = openPicker("11");
    std::vector<Dictionary> filters;
    // Declared after filters, so the observation ends before the vector its handler refers to is
    // destroyed.
    platform::NotificationObservations heard;
    heard.observe(screens::kMerchantListRefresh, [&filters](const platform::Notification& notification) {
        filters.push_back(std::any_cast<Dictionary>(notification.object));
    });
    picker->didSelectedAtIndex(picker->dataTableView(), 0);
    ASSERT_EQ(filters.size(), 1U);
    // "All" sends the province alone; no city key may appear, or the merchants would be narrowed
    // further.
    EXPECT_EQ(filters.front(), (Dictionary{{"provinceId", "11"}}));
    EXPECT_EQ(topScreen(), picker.get());  // no merchant list to go back to
    EXPECT_EQ(picker->selectIndex(), 0);

    // Row 0 is "all", so row 1 is the first city of the reply.
    picker->didSelectedAtIndex(picker->dataTableView(), 1);
    const auto* district = dynamic_cast<DistrictScreen*>(topScreen());
    ASSERT_NE(district, nullptr);
    // The id came as the number 31 and is passed on as the string "31". The tab id goes along, so
    // the district step stays in the same tab.
    EXPECT_EQ(district->record_, (Dictionary{{"cityId", "31"}}));
    EXPECT_TRUE(district->fromForm_);
    EXPECT_EQ(platform::stringForKey(district->controllerInfo(), "TabId"), "1007");
}

TEST_F(CityPickerTest, AllGoesBackToTheMerchantListOnTheStack) {
    registerScreen<MerchantListScreen>("QuonAbout_MerchantLayout1ViewController");
    serve(kCities, R"([{"id": 31, "cityName": "杭州"}])");
    const auto list = showScreen<MerchantListScreen>("QuonAbout_MerchantLayout1ViewController");
    list->setScreenClassName("QuonAbout_MerchantLayout1ViewController");  // as made by class name
    // Created by name and pushed instead of using showScreen(), which would make the picker the
    // root and leave no list beneath it.
    auto picker = std::dynamic_pointer_cast<QuonAbout_MerchantLayout1CityViewController>(
        screens::createScreen("QuonAbout_MerchantLayout1CityViewController"));
    picker->setDataInfo({{"provinceId", "11"}});
    navigation_->pushViewController(picker, false);
    picker->view();
    settle();
    picker->didSelectedAtIndex(picker->dataTableView(), 0);
    // Compares pointers: the picker must return to the existing list, not open another one of the
    // same kind.
    EXPECT_EQ(topScreen(), list.get());
}

}  // namespace
}  // namespace vorn::testing
