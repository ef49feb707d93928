// Decoding and encoding of picture files into cairo ARGB32 surfaces.
#pragma once

#include <string>
#include <string_view>

#include "Platform/UI/Image.h"

namespace vorn::platform::codec {

bool looksLikePng(std::string_view bytes);
bool looksLikeJpeg(std::string_view bytes);

// None when the bytes are not a readable picture of that kind.
SurfaceHandle decodePng(std::string_view bytes);
SurfaceHandle decodeJpeg(std::string_view bytes);

// A new ARGB32 surface with the same pixels.
SurfaceHandle copySurface(cairo_surface_t* surface);

std::string encodePng(cairo_surface_t* surface);
// `quality` from 0 to 1; the empty text when encoding fails.
std::string encodeJpeg(cairo_surface_t* surface, double quality);

}  // namespace vorn::platform::codec
