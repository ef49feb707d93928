/*
 * Moves the four by-value arguments into a new item, replacing a `more` that is no dictionary with
 * an empty one.
 */
#include "Library/RShareKit/RShareItem.h"

namespace vorn::sharekit {

RShareItem RShareItem::itemWith(std::string title, std::string content, platform::ImagePtr image,
                                platform::Dictionary more) {
    return {std::move(title), std::move(content), std::move(image),
            more.is_object() ? std::move(more) : platform::Dictionary::object()};
}

}  // namespace vorn::sharekit
