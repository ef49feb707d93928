/*
 * Stores and copies a menu entry so that its two nested records are not shared between the
 * original and the copy.
 */
#include "Classes/Vornia_Foundation/Config/CustomizeTabsListItem.h"

namespace vorn {

void CustomizeTabsListItem::setTabLayoutVO(const TabLayoutVO& record) {
    tabLayoutVO_ = std::static_pointer_cast<TabLayoutVO>(record.copy());
}

void CustomizeTabsListItem::setTabsVO(const TabsVO& record) {
    tabsVO_ = std::static_pointer_cast<TabsVO>(record.copy());
}

std::shared_ptr<BaseItem> CustomizeTabsListItem::copy() const {
    auto target = std::make_shared<CustomizeTabsListItem>(*this);
    // The member-wise copy above brought the tag and shared nested pointers; the tag is cleared
    // and the setters replace the pointers.
    target->sysTabNameTag.reset();
    if (tabLayoutVO_) {
        target->setTabLayoutVO(*tabLayoutVO_);
    }
    if (tabsVO_) {
        target->setTabsVO(*tabsVO_);
    }
    return target;
}

}  // namespace vorn
