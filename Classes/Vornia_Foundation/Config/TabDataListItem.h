// One tab item: `DataInfo::dataList` from position 2 on, or `DataInfo::specialList`.
#pragma once

#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Config/BaseItem.h"

namespace vorn {

class TabDataListItem : public BaseItem {
  public:
    Text homePageUrl;
    Text detailUrl;  // detail page name, part of detail screen class names
    Text level2Url;
    Text customizeTabId;  // the tab's id on the server
    Text customizeId;     // the same id
    Text backgroundImg;
    std::vector<std::string> filePath;
    Text iconURL;

    std::shared_ptr<BaseItem> copy() const override {
        auto target = std::make_shared<TabDataListItem>(*this);
        target->sysTabNameTag.reset();
        return target;
    }
};

}  // namespace vorn
