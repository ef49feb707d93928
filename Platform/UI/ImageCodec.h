// Decoding and encoding of picture files into cairo ARGB32 surfaces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/UI/Image.h"

#ifndef VORN_MAX_PICTURE_PIXELS
#define VORN_MAX_PICTURE_PIXELS (4096 * 4096)
#endif

namespace vorn::platform::codec {

bool looksLikePng(std::string_view bytes);
bool looksLikeJpeg(std::string_view bytes);

// Most pixels a decoded picture may have (a build setting): far more than a phone screen could ever
// show, so that a small file whose header claims a huge picture is refused before its bitmap is made.
inline constexpr std::uint64_t kMaxPicturePixels = VORN_MAX_PICTURE_PIXELS;

// None when the bytes are not a readable picture of that kind, or claim more than `maxPixels` pixels.
SurfaceHandle decodePng(std::string_view bytes, std::uint64_t maxPixels = kMaxPicturePixels);
SurfaceHandle decodeJpeg(std::string_view bytes, std::uint64_t maxPixels = kMaxPicturePixels);

// A box of pixels a picture is decoded to cover: the picture shrinks, keeping its proportions, until
// one side meets the box; it never grows. A box with a side of 0 keeps the picture's own size.
struct PixelBox {
    int width = 0;
    int height = 0;
};

// A picture decoded to cover a box, and how much it shrank (its width over the file's width; 1 when
// it kept its size).
struct CoveringSurface {
    SurfaceHandle surface;
    double shrink = 1;
};

// PNG or JPEG (told apart by their signature) decoded to cover `box`: a JPEG is decoded at a fraction
// of its size by the JPEG library and a PNG shrunk row by row as it is read, so that the full-size
// bitmap of a large picture is never made (interlaced PNGs excepted: their rows come in passes). A PNG
// is read only until the rows its header declares are filled: image data past them is never unfolded.
// No surface when the bytes are no readable picture or claim more than `maxPixels` pixels.
CoveringSurface decodeCovering(std::string_view bytes, PixelBox box,
                               std::uint64_t maxPixels = kMaxPicturePixels);

// A decoded picture shrunk to cover `box`, by the same rule as `decodeCovering`; no surface when it
// would keep its size.
CoveringSurface shrinkToCover(cairo_surface_t* surface, PixelBox box);

// The pixels a PNG or JPEG file claims in its header (width times height), read without decoding; none
// when the bytes are no such picture.
std::optional<std::uint64_t> claimedPixels(std::string_view bytes);

// A new ARGB32 surface with the same pixels.
SurfaceHandle copySurface(cairo_surface_t* surface);

std::string encodePng(cairo_surface_t* surface);
// `quality` from 0 to 1; the empty text when encoding fails.
std::string encodeJpeg(cairo_surface_t* surface, double quality);

}  // namespace vorn::platform::codec
