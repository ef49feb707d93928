/*
 * Holds a normal and a highlighted picture, works out where the shown one lands in the bounds, and
 * swaps large pictures for smaller ones that suit the drawn size. Setters and layout both go
 * through fitted, which asks drawnRect for that size; before the view has a size the picture is
 * kept whole, and the next layout fits it.
 */
#include "Platform/UI/ImageView.h"

#include <algorithm>

#include "Platform/UI/PictureDecoding.h"

namespace vorn::platform {

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

// The size is read before the body moves the picture into the field; a null picture gives an empty
// frame.
ImageView::ImageView(ImagePtr image) : ImageView(image ? Rect({0, 0}, image->size()) : Rect()) {
    image_ = std::move(image);
}

void ImageView::setImage(ImagePtr image) {
    image_ = fitted(std::move(image));
}

void ImageView::setHighlightedImage(ImagePtr image) {
    highlightedImage_ = fitted(std::move(image));
}

// What fitted returns replaces the fields, so the view's own hold on a larger original ends here.
void ImageView::layoutSubviews() {
    image_ = fitted(image_);
    highlightedImage_ = fitted(highlightedImage_);
}

ImagePtr ImageView::fitted(ImagePtr picture) const {
    // Written as !(x > 0) so that a NaN side counts as not laid out, just as zero does.
    if (!picture || !fitsPicturesToBounds() || !(bounds().width() > 0) || !(bounds().height() > 0)) {
        return picture;
    }
    return shrinkPictureShowing(picture, *this, drawnRect(*picture).size);
}

std::string ImageView::pictureName() const {
    const ImagePtr& shown = displayedImage();
    return shown ? shown->name() : std::string();
}

Rect ImageView::imageRect() const {
    const ImagePtr& shown = displayedImage();
    return shown ? drawnRect(*shown) : Rect();
}

Rect ImageView::drawnRect(const Image& shown) const {
    const Rect box = bounds();
    const Size picture = shown.size();
    // The shares divide the spare room: 0 keeps the leading edge, 1 the trailing one. A picture 40
    // wide in a box 100 wide starts at 30 with 0.5; one 140 wide starts at -20 and overhangs both
    // sides equally.
    const auto placed = [&](Size size, double xShare, double yShare) {
        return Rect(box.x() + (box.width() - size.width) * xShare,
                    box.y() + (box.height() - size.height) * yShare, size.width, size.height);
    };
    // An empty side gives ratio 0 instead of a division by zero.
    const double widthRatio = picture.width > 0 ? box.width() / picture.width : 0;
    const double heightRatio = picture.height > 0 ? box.height() / picture.height : 0;
    switch (contentMode()) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return box;
        case ContentMode::ScaleAspectFit: {
            // A 200x100 picture in a 100x100 box has ratios 0.5 and 1. Fit takes 0.5 and draws
            // 100x50 at y 25; fill, below, takes 1 and draws 200x100 at x -50.
            const double ratio = std::min(widthRatio, heightRatio);
            return placed({picture.width * ratio, picture.height * ratio}, 0.5, 0.5);
        }
        case ContentMode::ScaleAspectFill: {
            const double ratio = std::max(widthRatio, heightRatio);
            return placed({picture.width * ratio, picture.height * ratio}, 0.5, 0.5);
        }
        case ContentMode::Center:
            return placed(picture, 0.5, 0.5);
        case ContentMode::Top:
            return placed(picture, 0.5, 0);
        case ContentMode::Bottom:
            return placed(picture, 0.5, 1);
        case ContentMode::Left:
            return placed(picture, 0, 0.5);
        case ContentMode::Right:
            return placed(picture, 1, 0.5);
        case ContentMode::TopLeft:
            return placed(picture, 0, 0);
        case ContentMode::TopRight:
            return placed(picture, 1, 0);
        case ContentMode::BottomLeft:
            return placed(picture, 0, 1);
        case ContentMode::BottomRight:
            return placed(picture, 1, 1);
    }
    return box;
}

Size ImageView::sizeThatFits(Size /*size*/) const {
    return image_ ? image_->size() : Size{};
}

}  // namespace vorn::platform
