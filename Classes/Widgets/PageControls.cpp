#include "Classes/Widgets/PageControls.h"

namespace vorn {

using platform::ImagePtr;
using platform::ImageView;

namespace {

// Dot i (the subview at position i, when it is a picture view) shows `current` on the control's
// current page and `other` elsewhere.
void showDotPictures(platform::PageControl& control, const ImagePtr& current, const ImagePtr& other) {
    const auto& dots = control.subviews();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (auto* dot = dynamic_cast<ImageView*>(dots[i].get())) {
            dot->setImage(static_cast<int>(i) == control.currentPage() ? current : other);
        }
    }
}

}  // namespace

CustomPageControl::CustomPageControl(const platform::Rect& frame)
    : PageControl(frame),
      activeImage_(platform::Image::named("red_point.png")),
      inactiveImage_(platform::Image::named("white_point.png")) {}

void CustomPageControl::setCurrentPage(int page) {
    PageControl::setCurrentPage(page);
    updateDots();
}

void CustomPageControl::updateDots() {
    showDotPictures(*this, activeImage_, inactiveImage_);
}

VornPageControl::VornPageControl(const platform::Rect& frame) : PageControl(frame) {
    setBackgroundColor(platform::Color::clear());
}

void VornPageControl::setCurrentPage(int page) {
    PageControl::setCurrentPage(page);
    updateDots();
}

void VornPageControl::setImagePageStateNormal(ImagePtr image) {
    normal_ = std::move(image);
    updateDots();
}

void VornPageControl::setImagePageStateHightlighted(ImagePtr image) {
    highlighted_ = std::move(image);
    updateDots();
}

void VornPageControl::updateDots() {
    if (normal_ || highlighted_) {
        showDotPictures(*this, highlighted_, normal_);
    }
}

}  // namespace vorn
