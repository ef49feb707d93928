/*
 * Parses the demo application's bundle as a whole and checks what a user of it would see. The
 * parser yields the project and the data description; from the latter come the tabs, the entries
 * behind "More", the hidden entries and the names of the skin images. Those names are then looked
 * up in the bundle, so the description and the image files are checked against each other, and
 * changing one without the other fails here.
 */
#include <gtest/gtest.h>

#include "Classes/Vornia_Foundation/Config/BundleImages.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "tests/Support/TempFolder.h"

namespace vorn::testing {
namespace {

class DemoProjectTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        useBundle(sourcePath("examples/demo/app"));
    }
};

// Takes one text out of every controller entry and keeps the order, so that a whole row of tabs
// can be compared at once, including its length and sequence.
std::vector<std::string> field(const ControllerInfoList& list, const char* key) {
    std::vector<std::string> values;
    for (const auto& info : list) {
        values.push_back(platform::stringForKey(info, key));
    }
    return values;
}

TEST_F(DemoProjectTest, ShowsFourTabsAndMoreWithItsSkin) {
    const auto project = VornProjectInfoParser::parseProjectInfo();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->projectID, "1001");
    EXPECT_FALSE(VornProjectInfoParser::parsePasswordInfo());  // the demo asks the server for it

    const auto info = VornProjectInfoParser::parseDataInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getHomePageStyle(), 1);
    EXPECT_EQ(
        field(info->getHomePageControllers(), "sysTabName"),
        (std::vector<std::string>{"Home-Page", "CategoryLevel1", "Message-Center", "Online-Chat", "More"}));
    EXPECT_EQ(field(info->getTabMoreControllers(), "Title"),
              (std::vector<std::string>{"会员", "预约", "茶友会", "茶讯", "茶闻", "关于我们", "简介", "通知",
                                        "相册", "视频", "链接", "供求", "分享", "扫一扫", "大转盘", "刮刮卡",
                                        "意见反馈", "活动报名"}));
    // The order list and the information banner, hidden; "about us", also a tab.
    EXPECT_EQ(info->specialList().size(), 3u);
    EXPECT_EQ(info->getWJMarketModuleOrder()["TabId"], "1009");
    EXPECT_EQ(info->getWJMarketModuleOrder()["Controller"], "");  // no tag: reached by name, no screen here
    EXPECT_TRUE(info->hasLoadingPage());

    EXPECT_TRUE(info->getTabBarNormalBackground());
    EXPECT_TRUE(info->getTabBarSelectedBackgorund());
    // The parser only gives names; these lookups show that a file is there for each. Every image
    // has its own folder, and the one for the back button depends on the home layout as well as on
    // the file name.
    EXPECT_TRUE(bundleImagePath(*info->getNavigationBarBackground(), "homepage/navBar"));
    EXPECT_TRUE(bundleImagePath(info->getNavigationBarLogo(), "images/logo"));
    EXPECT_TRUE(bundleImagePath("back.png", skinImageFolder(info->getHomePageLayoutIndex(), "back.png")));
    // Five matches the row checked above, four tabs and "More". Both states of each icon are
    // looked up, since a missing selected icon would show only once the tab is tapped.
    for (const IconPair& icons : info->getHomePageMenuIconsWithMore(5)) {
        EXPECT_TRUE(bundleIconPath(icons.normal)) << icons.normal;
        EXPECT_TRUE(bundleIconPath(icons.selected)) << icons.selected;
    }
}

}  // namespace
}  // namespace vorn::testing
