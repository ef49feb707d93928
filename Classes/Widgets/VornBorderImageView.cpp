/*
 * Lays the border out at construction and after each base layout, so a width set between layouts
 * falls back to the default.
 */
#include "Classes/Widgets/VornBorderImageView.h"

namespace vorn {

VornBorderImageView::VornBorderImageView(const platform::Rect& frame) : VornImageView(frame) {
    initBorderView();
}

VornBorderImageView::VornBorderImageView(platform::ImagePtr image) : VornImageView(std::move(image)) {
    initBorderView();
}

void VornBorderImageView::layoutSubviews() {
    VornImageView::layoutSubviews();
    initBorderView();
}

}  // namespace vorn
