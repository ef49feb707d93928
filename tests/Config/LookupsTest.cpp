/*
 * Checks what can be asked of a parsed description: the tab bar and the list behind its More
 * entry, single tabs found by id or module name, menu icons and titles. It also checks the class
 * names, picture folders and colours formed from short texts. A case on a description builds a
 * Dictionary with description() and tab(), may edit it, and hands it to parse() for an object to
 * query, so an edit made later needs another parse(). In the Dictionary the home item stands at
 * index 1 of dataList, after the splash item, and the tabs follow it. The plain TEST cases call
 * free functions and need no fixture.
 */
#include <gtest/gtest.h>

#include "Classes/Vornia_Foundation/Config/ClassNames.h"
#include "Classes/Vornia_Foundation/Config/ColorText.h"
#include "Platform/Foundation/Strings.h"
#include "tests/Config/DescriptionFixture.h"

namespace vorn::testing {
namespace {

using Names = std::vector<std::string>;
using LookupsTest = DescriptionTest;

// Gives the keys in the order the dictionary iterates over them, so the comparisons below check
// where a dictionary was cut as well as what it holds.
std::vector<std::string> keysOf(const Dictionary& info) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : info.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Reduces a list to its class names so that one comparison covers both content and order. Each
// entry must hold text under Controller.
Names controllers(const ControllerInfoList& list) {
    Names names;
    for (const auto& info : list) {
        names.push_back(info["Controller"].get<std::string>());
    }
    return names;
}

// Hyphens in the module become underscores but those in the layout stay, and the layout's first
// letter is raised: "A-B-C" with "layout-2" gives "A_B_CLayout-2ViewController". An empty or
// absent part gives the empty text instead of half a name.
TEST(ClassNames, FormedFromModuleAndLayout) {
    EXPECT_EQ(controllerClassName(Text("Online-Chat"), Text("layout1")), "Online_ChatLayout1ViewController");
    EXPECT_EQ(controllerClassName(Text("A-B-C"), Text("layout-2")), "A_B_CLayout-2ViewController");
    EXPECT_EQ(controllerClassName(Text("Flexi-Form"), Text("")), "");
    EXPECT_EQ(controllerClassName(Text(), Text("layout1")), "");
    // The detail name adds the number from the page's file name to the list screen's layout, so
    // "1.html" ends in DetailLayout1.
    EXPECT_EQ(detailControllerClassName(Text("Message-Center"), Text("layout1"), Text("1.html")),
              "Message_CenterLayout1DetailLayout1ViewController");
    EXPECT_EQ(detailControllerClassName(Text("Message-Center"), Text("layout1"), Text("")), "");
    // Both the folders before the name and the query after it are dropped, while a bare name
    // passes through unchanged.
    EXPECT_EQ(bareImageName(Text("skin/a/nav_bg.png?ver=2")), "nav_bg.png");
    EXPECT_EQ(bareImageName(Text("plain.png")), "plain.png");
    EXPECT_EQ(bareImageName(Text()), "");
    EXPECT_EQ(layoutIndex(Text("layout16")), 16);
    // A layout without digits counts as 0, not as an error.
    EXPECT_EQ(layoutIndex(Text("layout")), 0);
}

// The word "default", the empty text and no text at all must lead to the same first layout; only a
// real layout name changes the class.
TEST_F(LookupsTest, MoreScreenClassName) {
    DataInfo info;
    for (const Text& layout : {Text("default"), Text(""), Text()}) {
        info.moreLayout = layout;
        EXPECT_EQ(info.getMoreLayoutViewController(), "VornMoreLayout1ViewController");
    }
    info.moreLayout = "layout3";
    EXPECT_EQ(info.getMoreLayoutViewController(), "VornMoreLayout3ViewController");
}

// The third argument of description() limits how many menu places are used, home included. With 6
// the places are home and Mod-0 to Mod-4, which is over five, so the bar keeps the first four and
// ends with More, and Mod-3 and Mod-4 go to the list behind it.
TEST_F(LookupsTest, TabBarOfSixEntriesEndsWithMore) {
    std::vector<Dictionary> tabs;
    for (int i = 0; i < 6; ++i) {
        tabs.push_back(tab("Mod-" + std::to_string(i), std::to_string(10 + i)));
    }
    auto info = parse(description("layout16", tabs, 6));
    const ControllerInfoList bar = info->getHomePageControllers();
    ASSERT_EQ(bar.size(), 5u);
    EXPECT_EQ(controllers(bar), (Names{"Home_PageLayout16ViewController", "Mod_0Layout1ViewController",
                                       "Mod_1Layout1ViewController", "Mod_2Layout1ViewController",
                                       "VornMoreLayout1ViewController"}));
    // The More entry stands for no tab, so its TabId is empty, yet it carries the same four keys
    // as a real entry.
    EXPECT_EQ(bar[4], (Dictionary{{"Title", "更多"},
                                  {"Controller", "VornMoreLayout1ViewController"},
                                  {"TabId", ""},
                                  {"sysTabName", "More"}}));
    EXPECT_EQ(keysOf(bar[0]), (Names{"Title", "Controller", "TabId", "sysTabName"}));
    EXPECT_EQ(bar[0]["Title"], "首页");
    EXPECT_EQ(controllers(info->getTabMoreControllers()),
              (Names{"Mod_3Layout1ViewController", "Mod_4Layout1ViewController"}));

    // Exactly five places fit without a More entry, so Mod-3 is the last on the bar. The list
    // behind More still starts at the fifth place, and so it names Mod-3 as well; with four places
    // it is empty.
    info = parse(description("layout16", tabs, 5));
    EXPECT_EQ(controllers(info->getHomePageControllers()).back(), "Mod_3Layout1ViewController");
    EXPECT_EQ(controllers(info->getTabMoreControllers()), Names{"Mod_3Layout1ViewController"});
    info = parse(description("layout16", tabs, 4));
    EXPECT_TRUE(info->getTabMoreControllers().empty());

    // A home container is its own home screen; a drawer home is not cut.
    info = parse(description("layout20", tabs, 4));
    // With layout20 the home item itself is left out: four places give three entries, starting at
    // Mod-0. With layout15 all seven places stay, without the cut at five.
    EXPECT_EQ(controllers(info->getHomePageControllers()).front(), "Mod_0Layout1ViewController");
    EXPECT_EQ(info->getHomePageControllers().size(), 3u);
    info = parse(description("layout15", tabs, 7));
    EXPECT_EQ(info->getHomePageControllers().size(), 7u);
}

// Keys are added in a fixed order, and the first one without a value ends the dictionary, so later
// keys are missing even if their values are known. Code that reads such an entry must check for a
// key before using it.
TEST_F(LookupsTest, DictionariesKeepKeyOrderAndEndAtTheFirstMissingValue) {
    Dictionary noId = tab("News", "10");
    noId.erase("customizeId");
    Dictionary noName = tab("Photo", "11");
    noName.erase("sysTabName");
    auto info = parse(description("layout16", {noId, noName, tab("Video", "12", "", "Video")}, 3));
    const ControllerInfoList bar = info->getHomePageControllers();
    EXPECT_EQ(keysOf(bar[1]), (Names{"Title", "Controller"}));  // no customize id: cut after the class name
    // This list starts at the first tab instead of at home, and it puts an empty TabId where the
    // id is missing, so the News entry goes on to sysTabName. Photo has no module name, which
    // leaves its class name empty and ends the entry after TabId.
    const ControllerInfoList withDefaults = info->getHomeControllers();
    EXPECT_EQ(keysOf(withDefaults[0]), (Names{"Title", "Controller", "TabId", "sysTabName"}));
    EXPECT_EQ(withDefaults[0]["TabId"], "");
    EXPECT_EQ(keysOf(withDefaults[1]), (Names{"Title", "Controller", "TabId"}));
    EXPECT_EQ(withDefaults[1]["Controller"], "");
    EXPECT_EQ(keysOf(*info->getControllerInfoByTabID("12")),
              (Names{"Title", "Controller", "TabId", "sysTabName", "sysTabNameTag"}));  // no icon: cut there
}

// The count includes the More entry: with 4 places, three tabs are listed and More takes the
// fourth.
TEST_F(LookupsTest, HomeAndMoreListsWithAPlaceCount) {
    std::vector<Dictionary> tabs;
    for (int i = 0; i < 6; ++i) {
        tabs.push_back(tab("M" + std::to_string(i), std::to_string(10 + i)));
    }
    auto info = parse(description("layout15", tabs));
    EXPECT_EQ(controllers(info->getHomeControllersWithMore(4)),
              (Names{"M0Layout1ViewController", "M1Layout1ViewController", "M2Layout1ViewController",
                     "VornMoreLayout1ViewController"}));
    EXPECT_EQ(info->getMoreControllersWithMore(4).size(), 3u);  // positions 5 to 7
    // A count of zero must give an empty list, since there is no place even for More.
    EXPECT_TRUE(info->getHomeControllersWithMore(0).empty());
    tabs.resize(4);
    info = parse(description("layout15", tabs));
    EXPECT_EQ(info->getHomeControllersWithMore(4).size(), 4u);
    EXPECT_TRUE(info->getMoreControllersWithMore(5).empty());
}

// The ids are chosen for the edge cases: two tabs share the module Flexi-Form, and two share the
// id 31, of which only the second has a detail page.
TEST_F(LookupsTest, SingleTabLookups) {
    Dictionary detail = tab("Message-Center", "30");
    detail["data"]["detailUrl"] = "pages/1.html?v=2";
    Dictionary sameIdNoDetail = tab("Message-Center", "31");
    Dictionary sameIdWithDetail = tab("Message-Center", "31");
    sameIdWithDetail["data"]["detailUrl"] = "2.html";
    const auto info = parse(description(
        "layout16", {tab("Flexi-Form", "20", "表单"), tab("Flexi-Form", "21"), detail, sameIdNoDetail,
                     sameIdWithDetail, tab("QuonProductList", "40", "产品", "QuonProductList")}));
    // The lookups differ on the home item's id "1": the name lookup finds nothing, while the
    // controller and layout index lookups do answer for it.
    EXPECT_FALSE(info->getTabNameByTabId("1"));  // the home item is not a tab
    const auto home = info->getControllerInfoByTabID("1");
    ASSERT_TRUE(home);
    EXPECT_EQ((*home)["Controller"], "Home_PageLayout16ViewController");
    EXPECT_FALSE(home->contains("sysTabNameTag"));
    // The list lookup returns each matching id in file order, and none instead of an empty list if
    // there is no match. The single lookup takes the first, "20".
    EXPECT_EQ(info->getTabIdListBySysTabName("Flexi-Form"), (Names{"20", "21"}));
    EXPECT_FALSE(info->getTabIdListBySysTabName("Nothing"));
    EXPECT_EQ(info->getTabIdBySysTabName("Flexi-Form"), "20");
    EXPECT_EQ(info->getFirstTabTitleByTabName("Flexi-Form"), "表单");
    EXPECT_EQ(info->getFirstTabTitleByTabName("Nothing"), "");
    EXPECT_EQ(info->getTabLayoutIndex("1"), 16);
    EXPECT_EQ(info->getTabLayoutIndex("20"), 1);
    // An unknown id gives -1, which cannot be mistaken for the 0 that a layout without a number
    // gives.
    EXPECT_EQ(info->getTabLayoutIndex("99"), -1);
    // Positions count from the splash item at 0: home is 1, tab "20" is 2 and tab "21" is 3.
    EXPECT_EQ(info->getTabLayoutPosition("21"), 3);
    EXPECT_EQ(info->getTabLayoutPosition("99"), -1);
    EXPECT_EQ(info->getDetailLayout("30"), "Message_CenterLayout1DetailLayout1ViewController");
    // The first item with id 31 has no detail page, so the search must go on to the second, whose
    // "2.html" gives DetailLayout2. Stopping at the first matching id would find nothing.
    EXPECT_EQ(info->getDetailLayout("31"), "Message_CenterLayout1DetailLayout2ViewController");
    EXPECT_FALSE(info->getDetailLayout("20"));
    // These indexes count from the home item as 0, one less than the positions above, so index 1
    // is the first tab, "20".
    EXPECT_EQ(info->getTabId(1), "20");
    EXPECT_EQ(info->getTabTitle(0), "首页");

    // The tab was written with the tag QuonProductList but is found as CategoryLevel1, and both
    // its name and its class name follow the new tag.
    const auto product = info->getFirstTabInfoByTabNameOrTag("CategoryLevel1");
    ASSERT_TRUE(product);
    EXPECT_EQ((*product)["sysTabName"], "CategoryLevel1");
    EXPECT_EQ((*product)["Controller"], "CategoryLevel1Layout1ViewController");

    auto& titles = info->getAllTabTitles();
    // The size is copied before the second call because titles refers to the list itself, which
    // that call fills again.
    const std::size_t count = titles.size();
    EXPECT_EQ(info->getAllTabTitles().size(), count);  // rebuilt, not appended
}

// An entry whose tag is empty or equal to its name comes back as it was. Otherwise the tag
// replaces the name, and the class name is formed anew from the tag with layout1, whatever
// Controller held before.
TEST_F(LookupsTest, FilterQDTabNeverChangesItsArgument) {
    const Dictionary same = {
        {"Controller", "NewsLayout1ViewController"}, {"sysTabName", "News"}, {"sysTabNameTag", "News"}};
    EXPECT_EQ(DataInfo::filterQDTab(same), same);
    const Dictionary emptyTag = {{"sysTabName", "News"}, {"sysTabNameTag", ""}};
    EXPECT_EQ(DataInfo::filterQDTab(emptyTag), emptyTag);
    const Dictionary tagged = {
        {"Controller", "X"}, {"sysTabName", "QuonProductList"}, {"sysTabNameTag", "CategoryLevel1"}};
    const Dictionary filtered = DataInfo::filterQDTab(tagged);
    EXPECT_EQ(filtered["Controller"], "CategoryLevel1Layout1ViewController");
    EXPECT_EQ(filtered["sysTabName"], "CategoryLevel1");
    EXPECT_EQ(tagged["Controller"], "X");
}

// Tab 50 carries the wanted module as its name and tab 51 as its tag. Tab 50 comes first in the
// file and wins, though it has no tag to form a class name from.
TEST_F(LookupsTest, PerModuleLookupsMatchTheTagBeforeTheName) {
    const auto info = parse(description(
        "layout14", {tab("QuonAbout_Merchant", "50", "关于"), tab("Other", "51", "", "QuonAbout_Merchant"),
                     tab("QDPhoto_Info_Post_Tab", "52", "", "QDPhoto_Info_Post_Tab"),
                     tab("QuonPhoto_H_Info_Tab_Level2", "53"), tab("Flexi-Form", "54", "", "Flexi-Form")}));
    // The first item whose tag or name matches wins; the screen comes from its tag.
    const Dictionary about = info->getQuonAbout_Merchant();
    EXPECT_EQ(about["TabId"], "50");
    EXPECT_EQ(about["Controller"], "");  // matched by name, no tag
    EXPECT_FALSE(about.contains("sysTabNameTag"));
    EXPECT_EQ(info->getFlexi_Form()["Controller"], "Flexi_FormLayout1ViewController");
    EXPECT_EQ(info->getQDPhoto_Info_Post_Tab(), Dictionary::object());  // the first hidden item is skipped
    EXPECT_EQ(info->getQuonPhoto_H_Info_Tab_Level2()["TabId"], "53");   // hidden with layout 14
    // A module that the description does not hold gives an empty object, so callers can read the
    // result without testing for none.
    EXPECT_EQ(info->getWJMarketModuleOrder(), Dictionary::object());
}

// The skin number is padded to three digits, 5 becoming skin-005. The choice is made for each
// picture: skin 5 has back.png but no tab-bar-bg.png, so the second falls back to css although the
// skin's folder exists.
TEST_F(LookupsTest, SkinFolderFallsBackToCss) {
    bundle_.write("projectinfo.bundle/www/css/skin-005/images/back.png", "png");
    bundle_.write("projectinfo.bundle/www/css/skin-012/images/back.png", "png");
    EXPECT_EQ(skinImageFolder(5, "back.png"), "css/skin-005/images");
    EXPECT_EQ(skinImageFolder(12, "back.png"), "css/skin-012/images");
    EXPECT_EQ(skinImageFolder(9, "back.png"), "css");
    EXPECT_EQ(skinImageFolder(5, "tab-bar-bg.png"), "css");
}

// The picture named in the description is looked up by its bare file name under homepage/tabBar.
// The selected picture is not in skin-016, so it comes from css.
TEST_F(LookupsTest, TabBarPicturesFromTheDescriptionOrTheSkin) {
    bundle_.write("projectinfo.bundle/www/homepage/tabBar/bar_bg.png", "png");
    bundle_.write("projectinfo.bundle/www/css/skin-016/images/tab-bar-bg.png", "png");
    bundle_.write("projectinfo.bundle/www/css/tab-bar-over.png", "png");
    Dictionary data = description("layout16", {});
    data["tabBar"] = "skin/a/bar_bg.png?x=1";
    auto info = parse(data);
    EXPECT_EQ(platform::lastPathComponent(*info->getTabBarNormalBackground()), "bar_bg.png");
    EXPECT_EQ(*info->getTabBarSelectedBackgorund(),
              bundle_.path() + "/projectinfo.bundle/www/css/tab-bar-over.png");
    // The word "default", a blank text and a null all count as no picture given, and the skin's
    // own file is used.
    for (const Dictionary& value : {Dictionary("default"), Dictionary(" "), Dictionary()}) {
        data["tabBar"] = value;
        info = parse(data);
        EXPECT_EQ(*info->getTabBarNormalBackground(),
                  bundle_.path() + "/projectinfo.bundle/www/css/skin-016/images/tab-bar-bg.png");
    }
}

// Three digits are doubled, "#f80" reading as "#ff8800". From six digits on, the first three pairs
// count and the rest is ignored. Another length, such as five, gives white, but an empty or absent
// text gives no colour, so that a caller can choose its own default.
TEST(ColorText, FollowsTheDescriptionsRule) {
    const ColorComponents white{};
    EXPECT_EQ(colorFromText(Text("#fff")), white);
    EXPECT_EQ(colorFromText(Text("#f80")), colorFromText(Text("#ff8800")));
    EXPECT_EQ(colorFromText(Text("#12345")), white);
    const auto pairs = colorFromText(Text("#123456789"));
    EXPECT_FLOAT_EQ(pairs->red, 0x12 / 255.0f);
    EXPECT_FLOAT_EQ(pairs->green, 0x34 / 255.0f);
    EXPECT_FLOAT_EQ(pairs->blue, 0x56 / 255.0f);
    EXPECT_EQ(colorFromText(Text("x33aaff99")),
              colorFromText(Text("#33aaFF")));  // the first character is not read
    EXPECT_FALSE(colorFromText(Text("")));
    EXPECT_FALSE(colorFromText(Text()));
    EXPECT_EQ(colorFromTextOrWhite(Text()), white);
}

// The first menu entry is home and the second is tab A with id 10, so the icon and background set
// at index 1 belong to that tab.
TEST_F(LookupsTest, HomeMenuSkinValues) {
    Dictionary data = description("layout16", {tab("A", "10"), tab("B", "11"), tab("C", "12"), tab("D", "13"),
                                               tab("E", "14"), tab("F", "15")});
    // This refers into data, so every later change through home is seen by the next parse(data).
    Dictionary& home = data["dataList"][1]["data"];
    home["hideFont"] = "false";
    home["logo"] = "upload/2015/logo.png";
    home["customizeTabsList"][1]["iconURL"] = "img/icon-0002.png?t=5";
    home["customizeTabsList"][1]["backGround"] = "bg.png";
    auto info = parse(data);
    EXPECT_TRUE(info->getBarParams().showTitle);
    EXPECT_FALSE(info->isHomePageTextHidden());
    EXPECT_EQ(info->getNavigationBarLogo(), "logo.png");
    EXPECT_EQ(info->getBarParams().logo, "logo.png");
    // The selected icon's name is the normal one with a "c" before the extension. An entry without
    // an icon still gets a pair, where the empty name and extension leave just "c.".
    EXPECT_EQ(info->getBarParams().barImageParams[1], (IconPair{"icon-0002.png", "icon-0002c.png"}));
    EXPECT_EQ(info->getBarParams().barImageParams[0], (IconPair{"", "c."}));
    EXPECT_EQ(info->getTabBackground("10"), "bg.png");
    EXPECT_EQ(info->getTabBackground("99"), "");

    const auto icons = info->getHomePageMenuIconsWithMore(5);
    // The list is not cut at five: it keeps seven pairs, with the More icon in the fifth place,
    // index 4.
    ASSERT_EQ(icons.size(), 7u);
    EXPECT_EQ(icons[4], (IconPair{"icon-0061.png", "icon-0061c.png"}));
    EXPECT_EQ(info->getMoreMenuIcons(5).size(), 3u);
    EXPECT_EQ(info->getHomePageMenuTitlesWithMore(5)[4], "更多");

    // Showing the title and hiding the text are two separate tests and not opposites, so each case
    // states both results.
    struct HideFontCase {
        Dictionary value;
        bool showTitle;
        bool hidden;
    };
    // Only the exact text "false" shows the title and "true" hides the text. "FALSE" and a null
    // match neither, so both answers are false.
    for (const auto& c : {HideFontCase{"true", false, true}, HideFontCase{"FALSE", false, false},
                          HideFontCase{Dictionary(), false, false}}) {
        home["hideFont"] = c.value;
        info = parse(data);
        EXPECT_EQ(info->getBarParams().showTitle, c.showTitle);
        EXPECT_EQ(info->isHomePageTextHidden(), c.hidden);
    }
}

}  // namespace
}  // namespace vorn::testing
