// The layout record and the module record of a home menu entry, carried as the server describes them.
#pragma once

#include "Classes/Vornia_Foundation/Config/BaseItem.h"

namespace vorn {

class TabLayoutVO : public BaseItem {
  public:
    Text fileName;
    Text folder;
    Text imageURL;
    Text layoutFilePath;
    Text layoutName;
    Text maxCount;
    Text pic1;
    Text picSize;
    Text sort;
    Text tabId;  // not in the description

    std::shared_ptr<BaseItem> copy() const override {
        auto target = std::make_shared<TabLayoutVO>(*this);
        target->sysTabNameTag.reset();
        target->tabId.reset();
        return target;
    }
};

class TabsVO : public BaseItem {
  public:
    Text isActive;
    Text backGround;
    Text content_CN;
    Text content_EN;
    Text defaultDisplay;
    Text folder;
    Text functionName;
    Text iconURL;
    Text industryId;
    Text isAdded;
    Text isAvailable;
    Text isShared;
    Text layoutID;
    Text maxInstance;
    Text multiSelect;
    Text previewImage;
    Text sort;
    Text templateId;
    Text tips;

    std::shared_ptr<BaseItem> copy() const override {
        auto target = std::make_shared<TabsVO>(*this);
        target->sysTabNameTag.reset();
        return target;
    }
};

}  // namespace vorn
