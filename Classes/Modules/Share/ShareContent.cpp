#include "Classes/Modules/Share/ShareContent.h"

#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"

namespace vorn {
namespace {

constexpr std::int64_t kLimit = 140;
constexpr std::int64_t kLimitWithPicture = 110;
constexpr const char* kEllipsis = "......";

// The text when it counts at most `room`, else its shortest beginning reaching `room` less 3 and the
// ellipsis.
std::string fitted(const std::string& text, std::int64_t room) {
    if (displayUnits(text) <= room) {
        return text;
    }
    return std::string(shortestBeginningReaching(text, room - 3)) + kEllipsis;
}

}  // namespace

std::string shareContent(const std::string& text, const std::string& link, int position, bool withPicture) {
    const std::int64_t limit = withPicture ? kLimitWithPicture : kLimit;
    if (position != kLinkedSharePosition) {
        return fitted(text, limit);
    }
    if (displayUnits(text + link) <= limit) {
        return text + link;
    }
    return fitted(text, limit - displayUnits(link)) + link;
}

}  // namespace vorn
