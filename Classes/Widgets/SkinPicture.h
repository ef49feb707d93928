// Pictures that widget items name: a picture of the project bundle's skin folder for a home layout.
#pragma once

#include <cstdint>
#include <string_view>

#include "Platform/UI/Image.h"

namespace vorn {

// The picture `name` in the skin folder of the home layout ("css/skin-0NN/images", else "css"); none
// when the bundle has no such picture. Decoded no larger than it covers the screen.
platform::ImagePtr skinPicture(std::string_view name, std::int64_t homeLayoutIndex);

}  // namespace vorn
