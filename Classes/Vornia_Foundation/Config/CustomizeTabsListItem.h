// One entry of the home menu.
#pragma once

#include "Classes/Vornia_Foundation/Config/TabLayoutVO.h"

namespace vorn {

class CustomizeTabsListItem : public BaseItem {
  public:
    Text isActive;
    Text backGround;  // background image of the entry's tab
    Text content_CN;
    Text content_EN;
    Text folder;
    Text functionName;
    Text iconID;
    Text iconName;
    Text iconURL;  // the entry's icon address
    Text isShared;
    Text ivo;
    Text sort;

    // The nested records are stored as copies, like every stored record.
    const std::shared_ptr<TabLayoutVO>& tabLayoutVO() const { return tabLayoutVO_; }
    void setTabLayoutVO(const TabLayoutVO& record);
    const std::shared_ptr<TabsVO>& tabsVO() const { return tabsVO_; }
    void setTabsVO(const TabsVO& record);

    std::shared_ptr<BaseItem> copy() const override;

  private:
    std::shared_ptr<TabLayoutVO> tabLayoutVO_;
    std::shared_ptr<TabsVO> tabsVO_;
};

}  // namespace vorn
