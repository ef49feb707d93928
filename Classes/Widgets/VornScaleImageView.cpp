/*
 * Shows a picture in an inner view that may be larger than this one, with the overflow clipped.
 * Pictures that are set, named or loaded from the network go into imageView_ and are sized by
 * fitSize; both network calls build a request and pass through start, whose callback is setImage.
 * A layout pass leaves the inner frame alone: it centres the spinner and calls scheduleFit.
 */
#include "Classes/Widgets/VornScaleImageView.h"

#include <cmath>

namespace vorn {

using platform::ImagePtr;
using platform::Rect;

// View comes first in the base list, so it is already constructed when PictureLoading receives a
// reference to it.
VornScaleImageView::VornScaleImageView(const Rect& frame)
    : View(frame), PictureLoading(static_cast<View&>(*this)) {
    addSpinner();
    setClipsToBounds(true);
    imageView_ = std::make_shared<platform::ImageView>(Rect(0, 0, frame.width(), frame.height()));
    addSubview(imageView_);
}

void VornScaleImageView::fitSize(const ImagePtr& picture, int width, int height) {
    if (!picture) {
        return;
    }
    const platform::Size size = picture->size();
    const auto w = static_cast<float>(std::trunc(size.width));
    const auto h = static_cast<float>(std::trunc(size.height));
    const float pictureRatio = w / h;
    const float containerRatio = static_cast<float>(width) / static_cast<float>(height);
    const Rect frame = imageView_->frame();
    // The side that would fall short decides the scale. In a 100 × 100 view, a 100 × 200 picture
    // (1 > 0.5) becomes 100 wide and 200 high, while a 200 × 100 picture (1 < 2) becomes 200 wide
    // and 100 high.
    if (containerRatio > pictureRatio) {
        imageView_->setFrame(Rect(frame.origin, {static_cast<double>(width),
                                                 std::trunc(static_cast<float>(width) / pictureRatio)}));
    } else {
        imageView_->setFrame(Rect(frame.origin, {std::trunc(static_cast<float>(height) * pictureRatio),
                                                 static_cast<double>(height)}));
    }
}

void VornScaleImageView::setImage(ImagePtr picture) {
    // A null picture empties the inner view, and fitSize then returns early, so the old frame
    // stays.
    imageView_->setImage(picture);
    fitSize(picture, static_cast<int>(frame().width()), static_cast<int>(frame().height()));
}

void VornScaleImageView::layoutSubviews() {
    centreSpinner();
    scheduleFit();
}

std::optional<platform::Size> VornScaleImageView::pointsShowing(const ImagePtr& picture) const {
    // A size is given only for the picture now on show; for another one the inner frame would say
    // nothing.
    if (imageView_->image() != picture) {
        return std::nullopt;
    }
    return imageView_->frame().size;
}

void VornScaleImageView::setLocalImage(const std::string& name) {
    startSpinner();
    const ImagePtr picture = platform::Image::named(name);
    imageView_->setImage(picture);
    stopSpinner();
    fitSize(picture, static_cast<int>(frame().width()), static_cast<int>(frame().height()));
}

void VornScaleImageView::start(PictureLoading::Request request) {
    // The view must already be owned by a shared_ptr. The fit uses the view's size when the
    // picture arrives, not when it was requested.
    startLoad(shared_from_this(), std::move(request), [this](const ImagePtr& picture) { setImage(picture); },
              {});
}

void VornScaleImageView::setNetworkImage(const std::string& url, bool animated, bool saveToLocal) {
    start({.text = url, .animated = animated, .saveToLocal = saveToLocal});
}

void VornScaleImageView::setNetworkImage(const std::string& url, platform::Size dimension, bool animated,
                                         bool saveToLocal) {
    start({.text = url, .dimension = dimension, .animated = animated, .saveToLocal = saveToLocal});
}

VornScaleBorderImageView::VornScaleBorderImageView(const Rect& frame) : VornScaleImageView(frame) {
    initBorderView();
}

void VornScaleBorderImageView::configureBorderSize(double width) {
    border_.layout(*this, width);
}

void VornScaleBorderImageView::layoutSubviews() {
    // Without this call the override would leave the spinner uncentred and no fit scheduled.
    VornScaleImageView::layoutSubviews();
    initBorderView();
}

}  // namespace vorn
