// Decoding and encoding of picture files into cairo ARGB32 surfaces.
#pragma once

#include <cstdint>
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

// A new ARGB32 surface with the same pixels.
SurfaceHandle copySurface(cairo_surface_t* surface);

std::string encodePng(cairo_surface_t* surface);
// `quality` from 0 to 1; the empty text when encoding fails.
std::string encodeJpeg(cairo_surface_t* surface, double quality);

}  // namespace vorn::platform::codec
