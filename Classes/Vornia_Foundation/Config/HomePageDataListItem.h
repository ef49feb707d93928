// The home item at position 1 of `DataInfo::dataList`: the home module, its layout and its menu.
#pragma once

#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Config/CustomizeTabsListItem.h"

namespace vorn {

class HomePageDataListItem : public BaseItem {
  public:
    Text customizeTabId;
    Text backgroundImg;
    Text logo;
    Text appIcon;
    Text menuColor;
    Text menuBackground;
    Text hideFont;  // "false" shows the tab-bar titles
    Text detailUrl;
    Text iconURL;
    std::vector<std::shared_ptr<CustomizeTabsListItem>> customizeTabsList;  // in file order
    std::vector<std::string> filePath;

    std::shared_ptr<BaseItem> copy() const override {
        auto target = std::make_shared<HomePageDataListItem>(*this);
        target->sysTabNameTag.reset();
        target->customizeTabId.reset();
        return target;
    }
};

}  // namespace vorn
