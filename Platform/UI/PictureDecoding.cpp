#include "Platform/UI/PictureDecoding.h"

#include <cmath>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Screen.h"

namespace vorn::platform {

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
    return std::make_shared<Image>(std::move(shrunk.surface), picture->scale() * shrunk.shrink);
}

}  // namespace vorn::platform
