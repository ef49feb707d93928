// How the picture views turn what their owner gives them into what the picture server is asked for:
// the address, the sized name of a resized copy, and the size to ask at on this screen.
#pragma once

#include <string>
#include <string_view>

#include "Platform/UI/Geometry.h"

namespace vorn {

// "" for a blank text; the text as it stands when it holds "http://" anywhere or begins with
// "https://"; otherwise "http://" in front of it.
std::string networkImageAddress(std::string_view text);

// Whether a gallery or photo item names a network picture: a text that begins with "http:" or "https:"
// (the scheme in any case). Any other text names a picture of the bundle or a file.
bool isNetworkPictureAddress(std::string_view text);

// The picture server's name for a copy of the picture at `size` ("_r<w>x<h>" before the extension, the
// sizes cut to whole numbers); "" for an empty address or one whose last path component has no
// extension.
std::string sizedImageName(std::string_view address, platform::Size size);

// The size a picture shown at `size` points is asked for at: twice the size, except on a screen whose
// current mode is exactly 320 × 480 pixels (one pixel per point).
platform::Size requestSizeForScreen(platform::Size size);

}  // namespace vorn
