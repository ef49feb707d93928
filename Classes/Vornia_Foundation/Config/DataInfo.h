// The configuration record: hosts, skin values, bar parameters and the item lists, read once from the
// project description. Its lookups (tabs, controller-info dictionaries, skins) live beside it.
#pragma once

#include <memory>
#include <vector>

#include "Classes/Vornia_Foundation/Config/BarParams.h"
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

  private:
    ConfigItemList dataList_;
    std::vector<std::shared_ptr<TabDataListItem>> specialList_;
    BarParams barParams_;
};

}  // namespace vorn
