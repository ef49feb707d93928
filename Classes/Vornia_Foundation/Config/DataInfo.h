// The configuration record: hosts, skin values, bar parameters and the item lists, read once from the
// project description. Its lookups (tabs, controller-info dictionaries, skins) live beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Config/BarParams.h"
#include "Classes/Vornia_Foundation/Config/ColorText.h"
#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"
#include "Classes/Vornia_Foundation/Config/HomePageDataListItem.h"
#include "Classes/Vornia_Foundation/Config/SplashDataListItem.h"
#include "Classes/Vornia_Foundation/Config/TabDataListItem.h"

namespace vorn {

using ConfigItemList = std::vector<std::shared_ptr<ConfigItem>>;

class DataInfo {
  public:
    DataInfo();

    Text requestedType;
    Text tomcatUrl;  // the server host
    Text xmppHost;   // the chat host, set at start-up
    Text navBar;
    Text appLanguage;  // "en" selects English
    Text moreLayout = "layout1";
    Text moreTitle;  // the language text of "MORE_STRING" when the record is made
    Text moreIcon = "icon-0061.png";
    Text tintColor;
    Text backItem = "back.png";
    Text tabBar;
    Text currentTabBar;
    Text tabBarFont = "#ffffff";
    Text Iphone5StartPic;
    Text OthersStartPic;

    // Position 0 the splash item, 1 the home item, then the visible tab items. The parser appends to the
    // lists in place; a list given to a setter is stored as a copy (its entries are shared).
    ConfigItemList& dataList() { return dataList_; }
    const ConfigItemList& dataList() const { return dataList_; }
    void setDataList(const ConfigItemList& list) { dataList_ = list; }
    // The tab items that other modules reach by module name only.
    std::vector<std::shared_ptr<TabDataListItem>>& specialList() { return specialList_; }
    const std::vector<std::shared_ptr<TabDataListItem>>& specialList() const { return specialList_; }
    void setSpecialList(const std::vector<std::shared_ptr<TabDataListItem>>& list) { specialList_ = list; }

    BarParams& getBarParams() { return barParams_; }
    const BarParams& getBarParams() const { return barParams_; }
    void setBarParams(const BarParams& params) { barParams_ = params; }

    // A new record carrying the description's own values; the lists it carries share their entries.
    DataInfo copy() const;

    // --- Home layout, style and counts ---------------------------------------------------------------
    Text getHomePageLayout() const;
    std::int64_t getHomePageLayoutIndex() const;  // "layout16" gives 16
    // The home layout's "templateType" in the profile "config": 1 tab bar, 2 home container, 3 side
    // drawer, any other value a single page; 0 when missing.
    std::int64_t getHomePageStyle() const;
    std::string getHomePageStyleTemplate() const;  // the home screen's class name
    std::int64_t getTabCount() const;
    // Refills the bar parameters' titles with the title of every item from position 1 and answers them.
    std::vector<std::string>& getAllTabTitles();
    std::shared_ptr<SplashDataListItem> hasLoadingPage() const;
    std::string loadingPlaceHolder() const { return {}; }
    std::string getLoadingPageCustomizeId() const { return {}; }
    std::string getMoreLayoutViewController() const;

    // --- Lists of controller-info dictionaries ------------------------------------------------------
    ControllerInfoList getHomePageControllers();  // the tab bar: home, tabs and "More" when cut
    ControllerInfoList getTabMoreControllers() const;
    ControllerInfoList getHomeControllersWithMore(std::int64_t places) const;
    ControllerInfoList getMoreControllersWithMore(std::int32_t places) const;
    ControllerInfoList getHomeControllers() const;

    // --- Single-tab lookups: none (or -1, or the empty text) when nothing is found -------------------
    std::optional<ControllerInfo> getControllerInfo(std::int64_t position) const;
    std::optional<ControllerInfo> getControllerInfoByTabID(const std::string& tabId) const;
    std::optional<ControllerInfo> getTabNameByTabId(const std::string& tabId) const;
    std::optional<ControllerInfo> getFirstTabInfoByTabName(const std::string& moduleName) const;
    std::optional<ControllerInfo> getFirstTabInfoByTabNameOrTag(const std::string& nameOrTag) const;
    Text getFirstTabTitleByTabName(const std::string& moduleName) const;
    Text getTabIdBySysTabName(const std::string& moduleName) const;
    std::optional<std::vector<std::string>> getTabIdListBySysTabName(const std::string& moduleName) const;
    Text getLayoutByTabId(const std::string& tabId) const;
    std::int64_t getTabLayoutIndex(const std::string& tabId) const;
    std::int64_t getTabLayoutPosition(const std::string& tabId) const;
    Text getDetailLayout(const std::string& tabId) const;
    Text getTabId(std::int64_t position) const;
    Text getTabTitle(std::int64_t position) const;
    // A copy in which an entry whose tag names another module opens that module's first layout.
    static ControllerInfo filterQDTab(const ControllerInfo& info);

    // --- Per-module lookups: an empty dictionary when the module is not configured ------------------
    ControllerInfo getQDAdvertisingH_Photo_Info_Tab_Level1() const;
    ControllerInfo getQDAdvertisingZ_Photo_Info_Tab_Level1() const;
    ControllerInfo getQDPhoto_H_Info_Tab_Level2() const;
    ControllerInfo getQDPhoto_Z_Info_Tab_Level2() const;
    ControllerInfo getWJMarketModuleProductList() const;
    ControllerInfo getQDAbout_Merchant() const;
    ControllerInfo getQDPhoto_Info_Post_Tab() const;
    ControllerInfo getQDPhone_About_Merchant() const;
    ControllerInfo getQDApplyFor_About_Merchant() const;
    ControllerInfo getQuonPhoto_H_Info_Tab_Level2() const;
    ControllerInfo getQuonAdvertisingH_Photo_Info_Tab_Level1() const;
    ControllerInfo getQuonProductList() const;
    ControllerInfo getFlexi_Form() const;
    ControllerInfo getWJMarketModuleOrder() const;
    ControllerInfo getQuonAbout_Merchant() const;
    ControllerInfo getQuonPhoto_Info_Post_Tab() const;
    ControllerInfo getQuonforum() const;
    ControllerInfo getQuonApplyFor_About_Merchant() const;

    // --- Bars, skins and the home menu ---------------------------------------------------------------
    // Fills the bar parameters from the home item; the parser calls it once.
    void initBarParams();
    // Paths of the tab-bar background pictures in projectinfo.bundle; none when the bundle has none.
    std::optional<std::string> getTabBarNormalBackground() const;
    std::optional<std::string> getTabBarSelectedBackgorund() const;
    std::string getTabBarTextColor();
    Text getTabBarBackground() const { return tabBar; }
    Text getNavigationBarBackground() const { return navBar; }
    std::optional<ColorComponents> getNavigationBarTintColor() const { return colorFromText(tintColor); }
    Text getNavigationBarBackItem() const { return backItem; }
    std::string getNavigationBarLogo();
    bool isHomePageTextHidden() const;
    Text getHomePageTextColor() const;
    std::string getHomePageBackground() const;
    std::string getHomePageMenuBackground() const;
    Text getTabBackground(const std::string& customizeId) const;
    std::vector<IconPair> getHomePageMenuIcons() const;
    std::vector<IconPair> getHomePageMenuIconsWithMore(std::int64_t place) const;
    std::vector<IconPair> getMoreMenuIcons(std::int32_t place) const;
    std::vector<std::string> getHomePageMenuTitles() const;
    std::vector<std::string> getHomePageMenuTitlesWithMore(std::int64_t place) const;

    // The home item at position 1 and the tab item at a position; none where the list holds no such item.
    std::shared_ptr<HomePageDataListItem> homeItem() const;
    std::shared_ptr<TabDataListItem> tabItemAt(std::size_t position) const;

  private:
    const std::vector<std::shared_ptr<CustomizeTabsListItem>>& menuEntries() const;
    ControllerInfo moreEntry() const;
    ControllerInfo homeInfo(const Text& title) const;
    ControllerInfo tabInfoWithDefaults(const TabDataListItem& tab) const;
    ControllerInfo singleTabInfo(const BaseItem& item) const;
    const BaseItem* findFromPosition(std::size_t first, const std::function<bool(const BaseItem&)>& matches,
                                     std::size_t* foundAt = nullptr) const;
    ControllerInfo moduleLookup(bool inSpecialList, std::size_t first, const std::string& moduleName,
                                bool alsoCategoryTag = false) const;

    ConfigItemList dataList_;
    std::vector<std::shared_ptr<TabDataListItem>> specialList_;
    BarParams barParams_;
};

// The folder under "www" of the skin pictures of a home layout: "css/skin-005/images" for layout 5 when
// that folder holds the picture, else "css".
std::string skinImageFolder(std::int64_t homeLayoutIndex, const std::string& fileName);

}  // namespace vorn
