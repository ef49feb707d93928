// The text the share page hands to a sharer: the project's share text fitted to the limit (110 units with
// a picture, 140 without); for the service at position 3 the text is followed by the application link,
// and the text alone is cut to leave the link its room.
#pragma once

#include <cstdint>
#include <string>

namespace vorn {

inline constexpr int kLinkedSharePosition = 3;

std::string shareContent(const std::string& text, const std::string& link, int position, bool withPicture);

}  // namespace vorn
