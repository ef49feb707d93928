// Pictures decoded at the size they are shown: a picture far larger than its view is shrunk while it
// is decoded, so that its full-size bitmap is never kept (nor, for most files, ever made).
#pragma once

#include <string_view>

#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageCodec.h"

namespace vorn::platform {

// The pixels of the main screen: the box a picture shown at no known size is decoded to cover.
codec::PixelBox screenPixelBox();
// The pixels of `points` on the main screen; the screen's box when `points` is empty.
codec::PixelBox pixelBoxForPoints(Size points);

// Encoded bytes (PNG or JPEG) decoded to cover `box`. The picture keeps its size in points: shrinking
// it raises its scale (pixels per point) instead. None when the bytes are not a picture.
ImagePtr decodePicture(std::string_view bytes, codec::PixelBox box, double scale = 1);

// `picture` shrunk to cover `box` as `decodePicture` would, keeping its size in points; `picture` itself
// when it is less than twice the size the box needs.
ImagePtr shrinkPicture(const ImagePtr& picture, codec::PixelBox box);

}  // namespace vorn::platform
