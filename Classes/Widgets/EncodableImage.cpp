/*
 * Moves pictures between the screen and the picture cache: encoding a decoded image for storage,
 * and decoding a stored file for display. A file that fails to decode is removed on the way, so a
 * later lookup misses and the picture can be fetched again.
 */
#include "Classes/Widgets/EncodableImage.h"

#include "Platform/Foundation/Log.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn {

std::optional<std::string> EncodableImage::encoded(PictureFormat format, double quality) const {
    // The quality matters for JPEG only.
    std::string data = format == PictureFormat::Png ? image_.pngData() : image_.jpegData(quality);
    // Empty data means the encoding failed, and is reported as none rather than as an empty file.
    if (data.empty()) {
        return std::nullopt;
    }
    return data;
}

platform::ImagePtr cachedImage(std::string_view address, platform::codec::PixelBox box) {
    auto& cache = VornLocalManager::sharedManager();
    const auto bytes = cache.getImageFromLocal(address);
    if (!bytes) {
        return nullptr;
    }
    platform::ImagePtr picture = platform::decodePicture(*bytes, box);
    if (!picture) {
        dropDamagedCacheFile(address);
    }
    return picture;
}

void dropDamagedCacheFile(std::string_view address) {
    // Left in place it would stand for the picture for good: the cache writes a picture once.
    platform::logFormat("the cached picture of %@ does not decode: dropped", address);
    VornLocalManager::sharedManager().removeImageFromLocal(address);
}

}  // namespace vorn
