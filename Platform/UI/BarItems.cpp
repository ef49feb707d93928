/*
 * Each setter of the navigation item stores the new value first and then runs the change handler,
 * so a handler that reads the item back sees the new state. Setting an equal value runs it too.
 */
#include "Platform/UI/BarItems.h"

namespace vorn::platform {

// A disabled item, or one built without an action, ignores the call.
void BarButtonItem::trigger() {
    if (enabled_ && action_) {
        action_(*this);
    }
}

void NavigationItem::changed() const {
    if (changed_) {
        changed_();
    }
}

void NavigationItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    titleView_ = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    left_ = std::move(item);
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    right_ = std::move(item);
    changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    back_ = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
    hidesBackButton_ = hides;
    changed();
}

}  // namespace vorn::platform
