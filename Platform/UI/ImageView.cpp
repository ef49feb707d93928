#include "Platform/UI/ImageView.h"

#include <algorithm>

namespace vorn::platform {

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(ImagePtr image) : ImageView(image ? Rect({0, 0}, image->size()) : Rect()) {
    image_ = std::move(image);
}

std::string ImageView::pictureName() const {
    const ImagePtr& shown = displayedImage();
    return shown ? shown->name() : std::string();
}

Rect ImageView::imageRect() const {
    const Rect box = bounds();
    const ImagePtr& shown = displayedImage();
    if (!shown) {
        return {};
    }
    const Size picture = shown->size();
    const auto placed = [&](Size size, double xShare, double yShare) {
        return Rect(box.x() + (box.width() - size.width) * xShare,
                    box.y() + (box.height() - size.height) * yShare, size.width, size.height);
    };
    const double widthRatio = picture.width > 0 ? box.width() / picture.width : 0;
    const double heightRatio = picture.height > 0 ? box.height() / picture.height : 0;
    switch (contentMode()) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return box;
        case ContentMode::ScaleAspectFit: {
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
