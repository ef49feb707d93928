// Picture operations added to the platform's picture type, in three groups: encoding as JPEG at a
// quality chosen from the picture's size (Compress), redrawing at a size (Compress, Scale) and
// drawing a picture turned by an angle (InternalMethod). They hold no state.
#pragma once

#include <string>

#include "Platform/UI/Image.h"

namespace vorn {

namespace UIImageCompress {

// JPEG byte count that uploads aim at.
inline constexpr double kTargetJpegBytes = 100000;
// Longer side of a shrunk picture, in points.
inline constexpr double kShrunkSide = 200;

// 1.0 when the picture's JPEG at full quality is at most kTargetJpegBytes long, else the share
// kTargetJpegBytes / length; not iterated.
double compressionQuality(const platform::Image& image);
std::string compressedData(const platform::Image& image, double quality);
std::string compressedData(const platform::Image& image);
// The picture shrunk so that its longer side is kShrunkSide points, or the same picture when it is
// no larger or has no area.
platform::ImagePtr compressedImage(const platform::ImagePtr& image);
// A new picture of exactly `size` at scale 1, the picture stretched over it (aspect not kept).
platform::ImagePtr scaleToSize(const platform::Image& image, platform::Size size);

}  // namespace UIImageCompress

namespace UIImageScale {

platform::ImagePtr TransformtoSize(const platform::Image& image, platform::Size size);

}  // namespace UIImageScale

namespace UIImageInternalMethod {

// The picture turned by `degrees` about its centre (clockwise on screen for a positive angle) on a
// canvas of its own size, so turned corners are cut off. On a screen whose mode is at least 640 × 960
// pixels the canvas and the picture are drawn at twice the size, at scale 1.
platform::ImagePtr imageRotatedByDegrees(const platform::Image& image, double degrees);

}  // namespace UIImageInternalMethod

}  // namespace vorn
