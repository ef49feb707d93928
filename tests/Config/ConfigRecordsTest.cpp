/*
 * Pins down the defaults of the configuration records and what survives when they are copied. The
 * copies are deliberately partial: each kind of record carries over its own set of fields, and the
 * rest come out empty or at their defaults. Lists are handed out for changing in place but stored
 * as copies when set, with the entries themselves shared. The fixture puts the demo bundle in
 * place before a record is made, because some defaults are texts from its language tables.
 */
#include <gtest/gtest.h>

#include "Classes/Vornia_Foundation/Config/AppInfo.h"
#include "Classes/Vornia_Foundation/Config/BarParam.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/ProjectInfo.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

// The demo bundle's language tables give the "More" defaults.
class ConfigRecordsTest : public vorn::testing::EnvironmentTest {
  protected:
    // The bundle has to be in use before the test body creates a DataInfo or BarParams, or the
    // title they take from the language table would not be the one expected here.
    void SetUp() override {
        EnvironmentTest::SetUp();
        useBundle(vorn::testing::sourcePath("examples/demo/app"));
    }
};

TEST_F(ConfigRecordsTest, NewDataInfoHasItsDefaults) {
    const DataInfo info;
    EXPECT_TRUE(info.dataList().empty());
    EXPECT_TRUE(info.specialList().empty());
    EXPECT_EQ(info.moreLayout, "layout1");
    EXPECT_EQ(info.moreIcon, "icon-0061.png");
    EXPECT_EQ(info.backItem, "back.png");
    EXPECT_EQ(info.tabBarFont, "#ffffff");
    EXPECT_EQ(info.moreTitle, "更多");  // the default (Chinese) table
    EXPECT_FALSE(info.tomcatUrl);

    const BarParams& bar = info.getBarParams();
    EXPECT_EQ(bar.tabBarHeight, 49);
    EXPECT_EQ(bar.navigationBarheight, 44);
    EXPECT_EQ(bar.tabBarButtonWidth, 64);
    EXPECT_EQ(bar.contentViewYOffset, 64);
    EXPECT_EQ(bar.tabBarPaddingLeft, 0);
    EXPECT_EQ(bar.tabBarPaddingTop, 5);
    EXPECT_EQ(bar.tabBarGravity, 0);
    EXPECT_EQ(bar.moreNormalImage, "icon-0061.png");
    EXPECT_EQ(bar.moreHighlighImage, "icon-0061c.png");
    EXPECT_EQ(bar.moreTitle, "更多");
}

// The offset does not follow the bar height: raising the height from 44 to 60 leaves it at 64.
// Code that changes the height later cannot count on the offset moving with it.
TEST_F(ConfigRecordsTest, ContentOffsetIsFixedWhenTheRecordIsMade) {
    BarParams bar;
    bar.navigationBarheight = 60;
    EXPECT_EQ(bar.contentViewYOffset, 64);
}

TEST_F(ConfigRecordsTest, ParserAppendsInPlaceWhileASetterStoresACopy) {
    DataInfo info;
    // The accessor gives the record's own list, so an entry pushed here is in the record without
    // any setter call.
    info.dataList().push_back(std::make_shared<SplashDataListItem>());
    EXPECT_EQ(info.dataList().size(), 1u);

    ConfigItemList given{std::make_shared<HomePageDataListItem>()};
    // Setting replaces the splash entry added above and copies the list, not its entries. The push
    // onto the caller's list therefore leaves the record with one entry, and the comparison below
    // is one of pointers: both lists hold the same object.
    info.setDataList(given);
    given.push_back(std::make_shared<TabDataListItem>());
    EXPECT_EQ(info.dataList().size(), 1u);
    EXPECT_EQ(info.dataList()[0], given[0]);  // entries are shared, not copied
}

TEST_F(ConfigRecordsTest, ItemCopiesLeaveOutTheTag) {
    TabDataListItem tab;
    tab.sysTabName = "Flexi-Form";
    tab.sysTabNameTag = "CategoryLevel1";
    tab.customizeTabId = "71";
    tab.filePath = {"a"};
    // The copy comes back as a pointer to a base type, so the cast also checks that the copy is
    // still a tab entry. A copy of the wrong type would give null and stop the test here.
    const auto copied = std::dynamic_pointer_cast<TabDataListItem>(tab.copy());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->sysTabName, "Flexi-Form");
    EXPECT_EQ(copied->customizeTabId, "71");
    EXPECT_EQ(copied->filePath, tab.filePath);
    EXPECT_FALSE(copied->sysTabNameTag);

    HomePageDataListItem home;
    home.customizeTabId = "1";
    home.layout = "layout16";
    const auto homeCopy = std::dynamic_pointer_cast<HomePageDataListItem>(home.copy());
    EXPECT_EQ(homeCopy->layout, "layout16");
    // A home entry drops its customizeTabId, whereas the tab entry above keeps it; the set of
    // copied fields belongs to each type and is not inherited as a whole.
    EXPECT_FALSE(homeCopy->customizeTabId);

    BaseItem base;
    base.sysTabName = "Member";
    // A plain base item copies not even its name, so a derived type has to carry sysTabName over
    // by itself, as the tab entry does.
    EXPECT_FALSE(base.copy()->sysTabName);
}

TEST_F(ConfigRecordsTest, NestedMenuRecordsAreStoredAsCopies) {
    TabLayoutVO layout;
    layout.folder = "layout2";
    layout.tabId = "9";
    layout.sysTabNameTag = "tag";
    CustomizeTabsListItem entry;
    // The layout is stored through its own partial copy: the folder stays, while the id and the
    // tag are lost. Changing the caller's layout afterwards has no effect on the entry, which
    // still says "layout2".
    entry.setTabLayoutVO(layout);
    layout.folder = "changed";
    ASSERT_TRUE(entry.tabLayoutVO());
    EXPECT_EQ(entry.tabLayoutVO()->folder, "layout2");
    EXPECT_FALSE(entry.tabLayoutVO()->tabId);
    EXPECT_FALSE(entry.tabLayoutVO()->sysTabNameTag);
}

TEST_F(ConfigRecordsTest, ProjectAndDataCopiesCarryTheirListedFields) {
    ProjectInfo project;
    project.projectID = "1001";
    project.merchantID = "m1";
    project.website = "https://example.com";
    project.webAppName = "tea";
    project.webAppShortName = "t";
    project.version = "2";
    project.screenshots.push_back("s.png");
    project.platforms.push_back("ios");
    const ProjectInfo copied = project.copy();
    EXPECT_EQ(copied.projectID, "1001");
    EXPECT_EQ(copied.merchantID, "m1");
    EXPECT_EQ(copied.website, "https://example.com");
    EXPECT_EQ(copied.webAppName, "tea");
    EXPECT_EQ(copied.webAppShortName, "t");
    EXPECT_EQ(copied.screenshots.size(), 1u);
    EXPECT_EQ(copied.platforms.size(), 1u);
    // The version is the one field set above that the copy leaves out, so a caller who needs it
    // must take it from the original.
    EXPECT_FALSE(copied.version);

    DataInfo info;
    info.tomcatUrl = "host";
    info.navBar = "nav.png";
    info.getBarParams().tabBarHeight = 60;
    info.specialList().push_back(std::make_shared<TabDataListItem>());
    info.dataList().push_back(std::make_shared<SplashDataListItem>());
    // Only the address and the data list come along. The bar parameters start afresh, so the
    // height of 60 set above is back at 49, and the special list is empty although the original
    // has an entry.
    const DataInfo dataCopy = info.copy();
    EXPECT_EQ(dataCopy.tomcatUrl, "host");
    EXPECT_EQ(dataCopy.dataList().size(), 1u);
    EXPECT_FALSE(dataCopy.navBar);
    EXPECT_TRUE(dataCopy.specialList().empty());
    EXPECT_EQ(dataCopy.getBarParams().tabBarHeight, 49);
}

TEST_F(ConfigRecordsTest, AppInfoAndBarParamHoldTheirFields) {
    // All five arguments are texts given by position, so swapping two would still compile; the
    // distinct values here make such a mix-up visible.
    const AppInfo app = AppInfo::initWithMerchantID("m1", "1001", "1004", "layout2", "skin3");
    EXPECT_EQ(app.merchantID, "m1");
    EXPECT_EQ(app.projectID, "1001");
    EXPECT_EQ(app.tabID, "1004");
    EXPECT_EQ(app.layoutID, "layout2");
    EXPECT_EQ(app.skinID, "skin3");
    EXPECT_EQ(app.copy(), app);
    // A field that was not given is absent, not an empty text, and code that reads it has to tell
    // the two apart.
    EXPECT_EQ(AppInfo().skinID, std::nullopt);

    const BarParam icon{"icon-0061.png", "icon-0061c.png"};
    EXPECT_EQ(icon.normal, "icon-0061.png");
    EXPECT_EQ(icon.highlight, "icon-0061c.png");
    EXPECT_EQ(BarParam().normal, std::nullopt);
}

}  // namespace
}  // namespace vorn
