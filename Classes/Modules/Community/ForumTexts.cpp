/*
 * Turns raw record fields into display text; values that cannot be shown become the empty text.
 */
#include "Classes/Modules/Community/ForumTexts.h"

#include "Classes/Screens/PlainText.h"
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::community {

std::string forumPlainContent(const platform::Dictionary& record) {
    const platform::Dictionary& content = platform::valueForKey(record, "content");
    if (platform::isBlankValue(content)) {
        return {};
    }
    return screens::plainShareText(platform::stringValue(content));
}

std::string forumTopicBody(std::string_view content) {
    std::string body = platform::replaceAll(content, "\n", "<br>");
    // Spaces in a whole page also separate tag attributes, so they stay. Otherwise "a b" and "c"
    // on two lines become "a&nbspb<br>c"; the "<br>" put in first holds no space to replace.
    if (body.find("<body>") == std::string::npos) {
        body = platform::replaceAll(body, " ", "&nbsp");
    }
    return body;
}

std::string forumCountText(const platform::Dictionary& count) {
    // The test is whether a number exists, not its value, so a count of 0 shows as "0".
    const std::optional<std::int64_t> whole = countValue(count);
    return whole ? std::to_string(*whole) : std::string();
}

std::string forumDate(std::string_view serverDate, std::string_view pattern) {
    const auto moment = platform::parseDate(serverDate);
    return moment ? platform::formatDate(*moment, pattern) : std::string();
}

}  // namespace vorn::community
