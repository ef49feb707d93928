// The unit of sharing a screen builds and hands to the share menu or the share dispatcher: the title, the
// text (already fitted to the microblog limit by the caller), the picture (may be none) and the service
// parameters the sharers read ("type", "scene", "url", "data", all texts).
#pragma once

#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Image.h"

namespace vorn::sharekit {

struct RShareItem {
    std::string shareTitle;
    std::string shareBody;
    platform::ImagePtr shareImage;
    platform::Dictionary shareParams = platform::Dictionary::object();

    // The one way callers build items: copies of the four.
    static RShareItem itemWith(std::string title, std::string content, platform::ImagePtr image,
                               platform::Dictionary more);
};

}  // namespace vorn::sharekit
