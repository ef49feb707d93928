// The configuration item records: the splash item, the home item with its menu entries, and the tab
// items. Records are plain value holders; list entries are shared between copies of a list.
#pragma once

#include <memory>

#include "Classes/Vornia_Foundation/Config/ConfigText.h"

namespace vorn {

// Root of every entry of `DataInfo::dataList` (the splash item is not a `BaseItem`).
class ConfigItem {
  public:
    virtual ~ConfigItem() = default;
};

class BaseItem : public ConfigItem {
  public:
    Text sysTabName;     // module name, for example "Flexi-Form"
    Text sysTabNameTag;  // module tag; "CategoryLevel1" for the product list
    Text location;
    Text layout;  // written "layoutN"
    Text tabTitle;
    Text tabName;
    Text tabType;
    Text projectId;
    Text ID;

    // A copy is a new record of the same class. The base fields travel with the subclasses' copies, all
    // but the tag; a plain `BaseItem` copy carries nothing.
    virtual std::shared_ptr<BaseItem> copy() const { return std::make_shared<BaseItem>(); }

  protected:
    void copyBaseFieldsTo(BaseItem& target) const {
        target.sysTabName = sysTabName;
        target.location = location;
        target.layout = layout;
        target.tabTitle = tabTitle;
        target.tabName = tabName;
        target.tabType = tabType;
        target.projectId = projectId;
        target.ID = ID;
    }
};

}  // namespace vorn
