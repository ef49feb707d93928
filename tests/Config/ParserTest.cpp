/*
 * Checks how a description becomes the parsed object: which list each tab enters, how top-level
 * values are cleaned or replaced by defaults, and what is left when the input is damaged. The
 * cases edit a Dictionary from description() before parse(), or write raw text into the bundle and
 * call the static parser functions. The fixed positions matter throughout: splash at 0, home at 1,
 * tabs from 2. Missing or wrongly typed values cost only themselves, while a file that is missing,
 * broken or not an object gives no result at all.
 */
#include <gtest/gtest.h>

#include "tests/Config/DescriptionFixture.h"

namespace vorn::testing {
namespace {

using Names = std::vector<std::string>;
using ParserTest = DescriptionTest;

// One rule to check: the module placed between two ordinary tabs, and the lists it should enter.
// The lists are independent, so a module may be in both.
struct HiddenTabCase {
    // Part of the case because QuonPhoto_H_Info_Tab_Level2 is hidden with layout14 and visible
    // with layout16.
    std::string homeLayout;
    std::string module;
    bool inDataList;
    bool inSpecialList;
};

// DescriptionTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HiddenTabRules : public DescriptionTest, public ::testing::WithParamInterface<HiddenTabCase> {};

// News and Member stand on either side of the module, so the checks at the end show that taking it
// out, or keeping it, does not move its neighbours.
TEST_P(HiddenTabRules, DecideWhichListsATabEnters) {
    const HiddenTabCase& c = GetParam();
    const auto info =
        parse(description(c.homeLayout, {tab("News", "10"), tab(c.module, "11"), tab("Member", "12")}));
    ASSERT_TRUE(info);
    const Names visible = modules(info->dataList());
    // Counting instead of searching also catches a module entered twice. The special list is
    // compared whole, so no ordinary tab may slip into it.
    EXPECT_EQ(std::count(visible.begin(), visible.end(), c.module), c.inDataList ? 1 : 0);
    EXPECT_EQ(modules(info->specialList()), c.inSpecialList ? Names{c.module} : Names{});
    // File order is kept for the others.
    EXPECT_EQ(visible.front(), "<splash>");
    EXPECT_EQ(visible[1], "Home-Page");
    EXPECT_EQ(visible[2], "News");
    EXPECT_EQ(visible.back(), "Member");
}

// Two modules, QDAbout_Merchant and WJMarketModuleProductList, enter both lists: they stay visible
// and are special too. Flexi-Form is the ordinary case that enters only the visible list.
INSTANTIATE_TEST_SUITE_P(
    Modules, HiddenTabRules,
    ::testing::Values(HiddenTabCase{"layout16", "QDAdvertisingH_Photo_Info_Tab_Level1", false, true},
                      HiddenTabCase{"layout16", "QuonApplyFor_About_Merchant", false, true},
                      HiddenTabCase{"layout16", "WJMarketModuleOrder", false, true},
                      HiddenTabCase{"layout16", "QuonPhoto_H_Info_Tab_Level2", true, false},
                      HiddenTabCase{"layout14", "QuonPhoto_H_Info_Tab_Level2", false, true},
                      HiddenTabCase{"layout16", "QDPhone_About_Merchant", false, true},
                      HiddenTabCase{"layout16", "QDAbout_Merchant", true, true},
                      HiddenTabCase{"layout16", "WJMarketModuleProductList", true, true},
                      HiddenTabCase{"layout16", "Flexi-Form", true, false}));

// The module name Custom matches no rule, so only the tag can hide the tab. The two items left are
// the splash and home.
TEST_F(ParserTest, ATagMatchesARuleLikeAModuleName) {
    const auto info = parse(description("layout16", {tab("Custom", "11", "", "WJMarketModuleOrder")}));
    EXPECT_EQ(modules(info->specialList()), Names{"Custom"});
    EXPECT_EQ(info->dataList().size(), 2u);
}

// The entries are added to the home menu only, not as tabs, so this checks the menu's own filter.
// QDAbout_Merchant stays because its rule does not hide it.
TEST_F(ParserTest, HiddenMenuEntriesAreDroppedAndOthersKeepTheirOrder) {
    Dictionary data = description("layout16", {tab("News", "10")});
    Dictionary& menu = data["dataList"][1]["data"]["customizeTabsList"];
    menu.push_back(menuEntry("QuonApplyFor_About_Merchant", "20"));
    menu.push_back(menuEntry("QDAbout_Merchant", "21"));
    menu.push_back(menuEntry("WJMarketModuleOrder", "22"));
    const auto info = parse(data);
    std::vector<std::string> kept;
    for (const auto& entry : info->homeItem()->customizeTabsList) {
        kept.push_back(*entry->sysTabName);
    }
    EXPECT_EQ(kept, (Names{"Home-Page", "News", "QDAbout_Merchant"}));
}

// Heights are read from text as well as from numbers: "55" and 60 both count. Picture paths are
// cut to the bare file name.
TEST_F(ParserTest, TopLevelValuesAndTheirTransformations) {
    Dictionary data = description("layout16", {});
    data["navBar"] = "skin/a/nav_bg.png?ver=2";
    data["backItem"] = "";
    data["tabBarHeight"] = "55";
    data["navigationBarHeight"] = 60;
    data["tintColor"] = "#f80";
    data["language"] = "en";
    auto info = parse(data);
    EXPECT_EQ(info->tomcatUrl, "shop.example.com");
    EXPECT_EQ(info->navBar, "nav_bg.png");
    // An empty text that was given is kept as it is; it does not turn into the default back.png,
    // which appears below when nothing is set.
    EXPECT_EQ(info->backItem, "");
    EXPECT_EQ(info->getBarParams().tabBarHeight, 55.0);
    EXPECT_EQ(info->getBarParams().navigationBarheight, 60.0);
    EXPECT_EQ(info->getBarParams().contentViewYOffset, 64.0);
    EXPECT_EQ(info->appLanguage, "en");
    EXPECT_FALSE(info->tabBarFont);  // absent: the colour lookup gives its default later
    EXPECT_EQ(info->getTabBarTextColor(), "#ffffff");

    info = parse(description("layout16", {}));
    EXPECT_EQ(info->navBar, "");
    EXPECT_EQ(info->backItem, "back.png");
    EXPECT_EQ(info->getBarParams().tabBarHeight, 49.0);
}

TEST_F(ParserTest, BarHeightsThatAreNoHeightOnTheScreenAreIgnored) {
    // Infinite once read, a billion points, negative, taller than the 480-point screen.
    for (const Dictionary& height :
         {Dictionary("1e999"), Dictionary("1e9"), Dictionary(1e9), Dictionary(-5), Dictionary("481")}) {
        Dictionary data = description("layout16", {});
        data["tabBarHeight"] = height;
        data["navigationBarHeight"] = height;
        const auto info = parse(data);
        // A refused height must not cost the whole description; the bars keep their usual 49 and
        // 44 points.
        ASSERT_TRUE(info) << height;
        EXPECT_EQ(info->getBarParams().tabBarHeight, 49.0) << height;
        EXPECT_EQ(info->getBarParams().navigationBarheight, 44.0) << height;
    }
    // Both ends of the range are allowed. The zero matters most: taking it for "not given" would
    // bring back 44.
    Dictionary data = description("layout16", {});
    data["tabBarHeight"] = 480;
    data["navigationBarHeight"] = "0";
    const auto info = parse(data);
    EXPECT_EQ(info->getBarParams().tabBarHeight, 480.0);
    EXPECT_EQ(info->getBarParams().navigationBarheight, 0.0);
}

// An empty object, a null folder and a title of blanks all count as not given, each value by
// itself: in the second description the icon is taken while layout and title fall back.
TEST_F(ParserTest, MoreEntryDefaultsAndOverrides) {
    Dictionary data = description("layout16", {});
    data["moreLayout"] = Dictionary::object();
    auto info = parse(data);
    EXPECT_EQ(info->moreLayout, "layout1");
    EXPECT_EQ(info->moreTitle, "更多");
    EXPECT_EQ(info->moreIcon, "icon-0061.png");

    data["moreLayout"] = {
        {"tabLayoutVO", {{"folder", nullptr}}}, {"tabTitle", "  \n"}, {"iconURL", "a/b/more.png?1"}};
    info = parse(data);
    EXPECT_EQ(info->moreLayout, "layout1");
    EXPECT_EQ(info->moreTitle, "更多");
    EXPECT_EQ(info->moreIcon, "more.png");

    data["moreLayout"] = {{"tabLayoutVO", {{"folder", "layout2"}}}, {"tabTitle", "More things"}};
    info = parse(data);
    EXPECT_EQ(info->moreLayout, "layout2");
    EXPECT_EQ(info->moreTitle, "More things");
    EXPECT_EQ(info->getMoreLayoutViewController(), "VornMoreLayout2ViewController");
}

// The tag QuonProductList is changed to CategoryLevel1 while parsing, so lookups have to use the
// new name; a tag like Other stays as written.
TEST_F(ParserTest, TagsAndMenuRecords) {
    Dictionary data = description(
        "layout16", {tab("QuonProductList", "10", "", "QuonProductList"), tab("News", "11", "", "Other")});
    // Assigning whole objects here replaces what the fixture put there, so the records hold just
    // these keys.
    data["dataList"][1]["data"]["customizeTabsList"][0]["tabLayoutVO"] = {{"folder", "f"}, {"maxCount", "8"}};
    data["dataList"][1]["data"]["customizeTabsList"][0]["tabsVO"] = {{"active", "1"}, {"templateId", "t"}};
    const auto info = parse(data);
    EXPECT_EQ(info->tabItemAt(2)->sysTabNameTag, "CategoryLevel1");
    EXPECT_EQ(info->tabItemAt(3)->sysTabNameTag, "Other");
    EXPECT_EQ(info->tabItemAt(2)->customizeId, "10");
    EXPECT_EQ(info->tabItemAt(2)->customizeTabId, "10");
    const auto& entry = info->homeItem()->customizeTabsList[0];
    // Numbers given as text stay text, and the key "active" is read into isActive.
    EXPECT_EQ(entry->tabLayoutVO()->maxCount, "8");
    EXPECT_EQ(entry->tabsVO()->isActive, "1");
    EXPECT_EQ(entry->tabsVO()->templateId, "t");
    // The entry's own layout stays unset even though tabLayoutVO names a folder, so the two must
    // not be taken for the same value.
    EXPECT_FALSE(entry->layout);
}

// The tabs come from dataList and not from the home menu, so losing the menu does not lose them.
TEST_F(ParserTest, AHomeWithoutDataHasAnEmptyMenuButTabsAreRead) {
    Dictionary data = description("layout16", {tab("News", "10")});
    data["dataList"][1].erase("data");
    const auto info = parse(data);
    EXPECT_TRUE(info->homeItem()->customizeTabsList.empty());
    EXPECT_FALSE(info->homeItem()->tabTitle);
    EXPECT_EQ(info->getTabCount(), 1);
}

// The first three checks rely on a bundle without these files, so they must run before anything is
// written. Then come text cut off in the middle and valid JSON whose top level is a list; both
// give none.
TEST_F(ParserTest, MissingOrMalformedFilesGiveNone) {
    EXPECT_FALSE(VornProjectInfoParser::parseDataInfo());
    EXPECT_FALSE(VornProjectInfoParser::parseProjectInfo());
    EXPECT_FALSE(VornProjectInfoParser::parsePasswordInfo());
    bundle_.write("projectinfo.bundle/doc/data.info", "{\"dataList\": [");
    EXPECT_FALSE(VornProjectInfoParser::parseDataInfo());
    bundle_.write("projectinfo.bundle/doc/data.info", "[1, 2]");
    EXPECT_FALSE(VornProjectInfoParser::parseDataInfo());
}

// The key "platform" fills platforms. A key that is not in the file, such as version, stays unset
// and does not become an empty text.
TEST_F(ParserTest, ProjectRecord) {
    bundle_.write(
        "projectinfo.bundle/doc/project.info",
        R"({"projectID":"1001","merchantID":"m7","vornDisplayName":"茶语小馆","screenshots":["a.png"],
                      "platform":["ios","android"],"website":"https://tea.example.com"})");
    const auto project = VornProjectInfoParser::parseProjectInfo();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->projectID, "1001");
    EXPECT_EQ(project->merchantID, "m7");
    EXPECT_EQ(project->vornDisplayName, "茶语小馆");
    EXPECT_EQ(project->screenshots.size(), 1u);
    EXPECT_EQ(project->platforms.size(), 2u);
    EXPECT_FALSE(project->version);
}

// Descriptions that break the fixed positions or give values of the wrong type never crash; lookups answer
// what they answer when they find nothing.
TEST_F(ParserTest, MalformedDescriptionsNeverReadOutOfRange) {
    Dictionary noSplashData = description("layout16", {tab("News", "10")});
    // A splash item without data still holds position 0. Dropping it would move home to 0 and make
    // the News tab pass for home.
    noSplashData["dataList"][0].erase("data");
    auto info = parse(noSplashData);
    EXPECT_FALSE(info->hasLoadingPage());
    EXPECT_EQ(info->getHomePageLayoutIndex(), 16);  // the home item stays at position 1
    EXPECT_EQ(info->getTabCount(), 1);

    // The menu names more entries than there are tabs.
    Dictionary shortList = description("layout16", {tab("News", "10")});
    // The menu now has eight entries but only home and News exist, so the lists must be bounded by
    // the real items and not by the menu's length.
    for (int i = 0; i < 6; ++i) {
        shortList["dataList"][1]["data"]["customizeTabsList"].push_back(
            menuEntry("Ghost", "9" + std::to_string(i)));
    }
    info = parse(shortList);
    EXPECT_EQ(info->getHomePageControllers().size(), 2u);
    EXPECT_TRUE(info->getTabMoreControllers().empty());
    // Indexes past the end and below zero give none, so a caller may ask without checking the
    // range first.
    EXPECT_FALSE(info->getControllerInfo(7));
    EXPECT_FALSE(info->getTabId(-1));
    EXPECT_FALSE(info->getTabTitle(9));

    // Each value has a type the parser does not expect, and the list holds a number, a text, an
    // empty object and a module name that is itself a list. The parse still succeeds; what cannot
    // be used is left unset or takes its default.
    const Dictionary wrongTypes = {{"tomcatUrl", Dictionary::array()},
                                   {"navBar", 5},
                                   {"moreLayout", "text"},
                                   {"tabBarHeight", Dictionary::object()},
                                   {"dataList", {42, "home", Dictionary::object(), {{"sysTabName", {1}}}}}};
    info = parse(wrongTypes);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->tomcatUrl);
    // A plain number is not refused where text is wanted: it is turned into its digits.
    EXPECT_EQ(info->navBar, "5");
    EXPECT_EQ(info->getBarParams().tabBarHeight, 49);
    EXPECT_EQ(info->getHomePageLayoutIndex(), 0);
    EXPECT_TRUE(info->getHomePageControllers().empty());
    EXPECT_EQ(info->getQuonProductList(), Dictionary::object());

    info = parse({{"dataList", Dictionary::array()}});
    EXPECT_FALSE(info->homeItem());
    EXPECT_FALSE(info->getControllerInfo(0));
    EXPECT_TRUE(info->getHomePageMenuIconsWithMore(5).empty());
    // The count is the list's size less the two fixed positions, so an empty list gives 0 - 2 =
    // -2. Code using it as a size must allow for a negative number.
    EXPECT_EQ(info->getTabCount(), -2);
}

}  // namespace
}  // namespace vorn::testing
