/*
 * Fits a picture whole inside a scroll view and keeps it centred while it is zoomed.
 * configureShowImage fits it once through fitAndCentre; later zoom steps arrive through the scroll
 * view's delegate and go to centreZoomed.
 */
#include "Classes/Widgets/VornShowImageView.h"

#include <algorithm>

namespace vorn {

using platform::Rect;

void fitAndCentre(platform::ImageView& view, const platform::Image& picture,
                  const platform::ScrollView& container) {
    const double width = container.frame().width();
    const double height = container.frame().height();
    const double w = picture.size().width;
    const double h = picture.size().height;
    // These values are divisors below; with one of them at zero the view keeps its frame.
    if (w <= 0 || h <= 0 || height <= 0) {
        return;
    }
    // The tighter side decides. A 640 × 480 picture in a 320 × 480 container (0.67 < 1.33) becomes
    // 320 × 240, centred at (160, 240).
    const platform::Size fitted = width / height < w / h ? platform::Size{width, h * width / w}
                                                         : platform::Size{w * height / h, height};
    view.setFrame(Rect(view.frame().origin, fitted));
    view.setCenter({width / 2, height / 2});
}

void centreZoomed(platform::View& view, const platform::ScrollView& container) {
    const platform::Size content = container.contentSize();
    const platform::Size shown = container.frame().size;
    // Each axis is taken separately: content of 640 × 300 in a 320 × 480 frame gives the centre
    // (320, 240).
    view.setCenter({std::max(content.width, shown.width) / 2, std::max(content.height, shown.height) / 2});
}

VornShowImageView::VornShowImageView(const Rect& frame) : View(frame) {
    containerScrollView_ = std::make_shared<platform::ScrollView>(Rect(0, 0, frame.width(), frame.height()));
    containerScrollView_->setMaximumZoomScale(kMaximumZoom);
    containerScrollView_->setDelegate(this);
    showImageView_ = std::make_shared<platform::ImageView>();
    containerScrollView_->addSubview(showImageView_);
    addSubview(containerScrollView_);
}

VornShowImageView::~VornShowImageView() {
    // The scroll view is shared and may outlive this view, so it must not keep a pointer to it.
    containerScrollView_->setDelegate(nullptr);
}

void VornShowImageView::configureShowImage(const platform::ImagePtr& picture) {
    showImageView_->setImage(picture);
    if (picture) {
        fitAndCentre(*showImageView_, *picture, *containerScrollView_);
    }
}

}  // namespace vorn
