#include "Classes/Widgets/EncodableImage.h"

namespace vorn {

std::optional<std::string> EncodableImage::encoded(PictureFormat format, double quality) const {
    std::string data = format == PictureFormat::Png ? image_.pngData() : image_.jpegData(quality);
    if (data.empty()) {
        return std::nullopt;
    }
    return data;
}

platform::ImagePtr cachedImage(std::string_view address) {
    const auto bytes = VornLocalManager::sharedManager().getImageFromLocal(address);
    return bytes ? platform::Image::fromData(*bytes) : nullptr;
}

}  // namespace vorn
