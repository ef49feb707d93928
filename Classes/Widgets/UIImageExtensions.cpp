#include "Classes/Widgets/UIImageExtensions.h"

#include <algorithm>
#include <numbers>

#include "Platform/Foundation/Log.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Screen.h"

namespace vorn {

using platform::GraphicsContext;
using platform::Image;
using platform::ImagePtr;
using platform::Rect;
using platform::Size;

namespace UIImageCompress {

double compressionQuality(const Image& image) {
    const auto length = static_cast<double>(image.jpegData(1.0).size());
    platform::logFormat("dataLength : %d = %f", static_cast<long long>(length), kTargetJpegBytes / length);
    return length > kTargetJpegBytes ? kTargetJpegBytes / length : 1.0;
}

std::string compressedData(const Image& image, double quality) {
    return image.jpegData(quality);
}

std::string compressedData(const Image& image) {
    return compressedData(image, compressionQuality(image));
}

ImagePtr compressedImage(const ImagePtr& image) {
    const Size size = image->size();
    if ((size.width <= kShrunkSide && size.height <= kShrunkSide) || size.width == 0 || size.height == 0) {
        return image;
    }
    const double ratio = std::min(kShrunkSide / size.width, kShrunkSide / size.height);
    const Size shrunk{size.width * ratio, size.height * ratio};
    GraphicsContext context(shrunk, false, 1);
    context.drawImage(*image, Rect({0, 0}, shrunk));
    return context.makeImage();
}

ImagePtr scaleToSize(const Image& image, Size size) {
    GraphicsContext context(size, false, 1);
    context.drawImage(image, Rect({0, 0}, size));
    return context.makeImage();
}

}  // namespace UIImageCompress

namespace UIImageScale {

ImagePtr TransformtoSize(const Image& image, Size size) {
    return UIImageCompress::scaleToSize(image, size);
}

}  // namespace UIImageScale

namespace UIImageInternalMethod {

ImagePtr imageRotatedByDegrees(const Image& image, double degrees) {
    Size size = image.size();
    const Size mode = platform::Screen::main().currentModeSize();
    if (mode.width >= 639.9 && mode.height >= 959.9) {
        size = {size.width * 2, size.height * 2};
    }
    GraphicsContext context(size, false, 1);
    context.translate(size.width / 2, size.height / 2);
    context.rotate(degrees * std::numbers::pi / 180);
    context.drawImage(image, Rect(-size.width / 2, -size.height / 2, size.width, size.height));
    return context.makeImage();
}

}  // namespace UIImageInternalMethod

}  // namespace vorn
