#include "Platform/UI/PictureDecoding.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Screen.h"

namespace vorn::platform {
namespace {

// `points` at `scale` pixels per point, never more than the screen's box: a picture is never decoded
// larger.
codec::PixelBox screenfulAtMost(Size points, double scale) {
    const codec::PixelBox screen = screenPixelBox();
    return {std::min(screen.width, static_cast<int>(std::ceil(points.width * scale))),
            std::min(screen.height, static_cast<int>(std::ceil(points.height * scale)))};
}

}  // namespace

codec::PixelBox screenPixelBox() {
    const Screen& screen = Screen::main();
    const Size mode = screen.currentMode().value_or(
        Size{screen.bounds().width() * screen.scale(), screen.bounds().height() * screen.scale()});
    return {static_cast<int>(std::ceil(mode.width)), static_cast<int>(std::ceil(mode.height))};
}

codec::PixelBox pixelBoxForPoints(Size points) {
    if (!(points.width > 0) || !(points.height > 0)) {
        return screenPixelBox();
    }
    const double scale = Screen::main().scale();
    return {static_cast<int>(std::ceil(points.width * scale)),
            static_cast<int>(std::ceil(points.height * scale))};
}

codec::PixelBox pixelBoxShowingPoints(Size points) {
    if (!(points.width > 0) || !(points.height > 0)) {
        return screenPixelBox();
    }
    return screenfulAtMost(points, Screen::main().scale());
}

codec::PixelBox pixelBoxShowing(const View& view, Size points) {
    double scale = Screen::main().scale();
    for (const View* up = &view; up != nullptr; up = up->superview()) {
        const Transform& transform = up->transform();
        scale *= std::max(std::fabs(transform.scaleX()), std::fabs(transform.scaleY()));
    }
    return screenfulAtMost(points, scale);
}

ImagePtr decodePicture(std::string_view bytes, codec::PixelBox box, double scale) {
    codec::CoveringSurface decoded = codec::decodeCovering(bytes, box);
    if (!decoded.surface) {
        return nullptr;
    }
    const double pointScale = scale > 0 ? scale : 1;
    return std::make_shared<Image>(std::move(decoded.surface), pointScale * decoded.shrink);
}

ImagePtr decodePictureFile(const std::string& path, codec::PixelBox box) {
    const auto bytes = FileManager::defaultManager().readRegularFile(path, Image::kLargestPictureFile);
    const ImagePtr picture = bytes ? decodePicture(*bytes, box, Image::scaleOfFileName(path)) : nullptr;
    return picture ? picture->withName(lastPathComponent(path)) : nullptr;
}

ImagePtr shrinkPicture(const ImagePtr& picture, codec::PixelBox box) {
    if (!picture) {
        return picture;
    }
    codec::CoveringSurface shrunk = codec::shrinkToCover(picture->surface(), box);
    if (!shrunk.surface) {
        return picture;
    }
    auto smaller =
        std::make_shared<Image>(std::move(shrunk.surface), picture->scale() * shrunk.shrink, picture->name());
    // Its size in points is kept, so stretch caps in points still fall where they did.
    return picture->capInsets() == EdgeInsets{} ? smaller : smaller->resizable(picture->capInsets());
}

ImagePtr shrinkPictureShowing(const ImagePtr& picture, const View& view, Size points) {
    if (!picture || !(points.width > 0) || !(points.height > 0)) {
        return picture;
    }
    return shrinkPicture(picture, pixelBoxShowing(view, points));
}

}  // namespace vorn::platform
