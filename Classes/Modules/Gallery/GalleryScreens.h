// The gallery modules' screens, created by class name: the photo slideshow (layout 4), the video
// gallery and its player.
#pragma once

#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn {

void registerGalleryScreens(platform::ScreenRegistry& registry);

}  // namespace vorn
