// A decoded picture handed to the picture cache, which stores it in the format its address calls for.
#pragma once

#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PictureDecoding.h"

namespace vorn {

class EncodableImage final : public EncodablePicture {
  public:
    explicit EncodableImage(const platform::Image& image) : image_(image) {}
    std::optional<std::string> encoded(PictureFormat format, double quality) const override;

  private:
    const platform::Image& image_;
};

// The picture of a cache file, decoded to cover `box` (see `platform::decodePicture`; by default the
// screen's: a picture is never shown larger); none when there is no file or it is not a picture, and
// then the damaged file is dropped, so the picture is fetched and kept again.
platform::ImagePtr cachedImage(std::string_view address,
                               platform::codec::PixelBox box = platform::screenPixelBox());
// Removes a cache file that turned out not to be a picture, with a log line.
void dropDamagedCacheFile(std::string_view address);

}  // namespace vorn
