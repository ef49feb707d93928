/*
 * Lays out a bubble from the data's texts, with room for an arrow when the accessory is shown, and
 * passes taps on as the bubble's index. The hidden accessory setting acts twice: it removes the
 * arrow in showFromRect and silences buttonTapped.
 */
#include "Classes/Modules/Map/VornBubbleAnnotationAccessoryView.h"

#include "Classes/Modules/Map/MapBubbleButtons.h"

namespace vorn {
namespace {

constexpr double kSideMargins = 20;
constexpr double kAccessoryWidth = 35;

}  // namespace

VornBubbleAnnotationAccessoryView::VornBubbleAnnotationAccessoryView()
    : rightButton_(makeArrowButton(kRightButtonSide)) {
    addButtonAction(*rightButton_);
    addSubview(rightButton_);
}

bool VornBubbleAnnotationAccessoryView::showFromRect(const platform::Rect& /*rect*/, int form) {
    if (!hasData()) {
        return false;
    }
    const bool hidden = hidesAccessory();
    rightButton_->setHidden(hidden);
    // Without any text the bubble shrinks to an empty frame, yet the result is true because there
    // was data.
    if (name().empty() && address().empty()) {
        setFrame({});
        return true;
    }
    const Content content = layOutTexts(form, kWidestText, 0);
    // Content 100 wide gives 100 + 20 + 35 = 155 with the arrow and 120 without.
    const double width = content.width + kSideMargins + (hidden ? 0 : kAccessoryWidth);
    resize(width, content.height);
    placeOnRightEdge(*rightButton_, width, content.height);
    // Has to follow resize, since it copies the bubble's new bounds.
    touchButton()->setFrame(bounds());
    layOutBackgrounds();
    return true;
}

void VornBubbleAnnotationAccessoryView::buttonTapped(platform::Button& /*sender*/) {
    if (hidesAccessory() || delegate_ == nullptr) {
        return;
    }
    delegate_->didSelect(*this, static_cast<std::int64_t>(index()));
}

}  // namespace vorn
