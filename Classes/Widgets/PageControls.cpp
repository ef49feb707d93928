#include "Classes/Widgets/PageControls.h"

#include "Platform/UI/PictureDecoding.h"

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

// The dots' pictures are kept at the pixels of a dot: a huge file is not held at the screen's size.
CustomPageControl::CustomPageControl(const platform::Rect& frame)
    : PageControl(frame),
      activeImage_(dotPicture("red_point.png")),
      inactiveImage_(dotPicture("white_point.png")) {}

ImagePtr CustomPageControl::dotPicture(std::string_view name) const {
    return platform::shrinkPictureShowing(platform::Image::named(name), *this, {kDotSide, kDotSide});
}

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
