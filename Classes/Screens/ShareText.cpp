/*
 * Composes share texts that end in a closing tail and, when they exceed a limit, shortens the body
 * while keeping the tail. `recordShareText` builds both parts from a record and leaves the fitting
 * to `fitShareText`.
 */
#include "Classes/Screens/ShareText.h"

#include "Classes/Screens/PlainText.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::screens {

std::string fitShareText(std::string_view body, std::string_view tail, std::int64_t limit) {
    std::string full = plainShareText(std::string(body) + std::string(tail));
    if (displayUnits(full) <= limit) {
        return full;
    }
    const std::int64_t budget = limit - displayUnits(tail);
    if (displayUnits(body) <= budget) {
        return std::string(body) + std::string(tail);
    }
    // With a limit of 140 and a tail of 20 units the budget is 120, so a body of 150 units is cut
    // at its shortest beginning that reaches 117.
    return std::string(shortestBeginningReaching(body, budget - 3)) + "......" + std::string(tail);
}

std::string recordShareText(const platform::Dictionary& record, bool withPicture) {
    const std::string body =
        platform::format("%@ %@", plainShareText(platform::stringForKey(record, "title")),
                         plainShareText(platform::stringForKey(record, "detailDescription")));
    const std::string tail = platform::format(
        languageText("SHARE_APP_STRING3"), platform::Bundle::mainBundle().infoString("CFBundleDisplayName"));
    return fitShareText(body, tail, withPicture ? kShareTextLimitWithPicture : kShareTextLimit);
}

}  // namespace vorn::screens
