#include "Classes/Screens/TableInSight.h"

#include <algorithm>

namespace vorn::screens {

TableInSight::TableInSight(std::shared_ptr<platform::ScrollView> page, std::shared_ptr<platform::View> list,
                           platform::TableView& table)
    : page_(std::move(page)),
      list_(std::move(list)),
      table_(std::static_pointer_cast<platform::TableView>(table.shared_from_this())),
      place_(list_->frame()) {
    page_->setDelegate(this);
}

TableInSight::~TableInSight() {
    // The page may outlive its list's keeper (a screen may still hold it): it must not call back into this.
    if (page_->delegate() == this) {
        page_->setDelegate(nullptr);
    }
}

void TableInSight::setPlace(const platform::Rect& place) {
    place_ = place;
    followSight();
}

void TableInSight::followSight() {
    const platform::View* holder = list_->superview();
    if (holder == nullptr) {
        return;
    }
    const platform::Rect sight = page_->convertRect(page_->bounds(), holder);
    const double top = std::clamp(sight.minY(), place_.minY(), place_.maxY());
    const double bottom = std::clamp(sight.maxY(), top, place_.maxY());
    // The offset first: the rows then come into the table's new bounds once, as it takes its new height.
    table_->setContentOffset({0, top - place_.minY()});
    list_->setFrame({place_.x(), top, place_.width(), bottom - top});
}

}  // namespace vorn::screens
