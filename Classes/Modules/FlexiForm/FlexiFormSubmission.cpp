/*
 * Turns a form's fields into the strings that are sent and the record that is kept. buildSentLists
 * makes two parallel lists, parseSendBody pairs them up again as readable text, and sentFormRecord
 * stores that text as the body. localPictureName gives a picture address the file name under which
 * the detail rows look for it.
 */
#include "Classes/Modules/FlexiForm/FlexiFormSubmission.h"

#include <algorithm>

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::form {

SentLists buildSentLists(const std::vector<std::pair<std::string, std::optional<std::string>>>& fields) {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    for (const auto& [title, value] : fields) {
        keys.push_back(platform::escapeQueryValue(title));
        // The blank keeps both lists equally long, so parts with the same index belong to the same
        // field.
        values.push_back(value ? platform::escapeQueryValue(*value) : std::string(" "));
    }
    return {platform::join(keys, ","), platform::join(values, ",")};
}

std::string parseSendBody(const std::string& fieldKey, const std::string& fieldValue) {
    const std::vector<std::string> keys = platform::split(fieldKey, ",");
    const std::vector<std::string> values = platform::split(fieldValue, ",");
    std::string body;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const std::string title = platform::unescapePercent(keys[index]);
        // A value list that is too short yields empty values instead of a read past its end.
        const std::string value =
            index < values.size() ? platform::unescapePercent(values[index]) : std::string();
        if (index == 0) {
            body = platform::format("%@ : %@", title, value);
        } else {
            // Fields A=1 and B=2 give "A : 1 #^*+# B : 2 ". Later pairs end in a blank and the
            // first does not, which readers of the body must allow for.
            body = platform::format("%@%@%@ : %@ ", body, kBodySeparator, title, value);
        }
    }
    return body;
}

platform::Dictionary sentFormRecord(const std::string& body, const std::string& formId,
                                    const std::string& tabId) {
    return {{"body", body},
            {"senddate", platform::currentDateText("yyyy-MM-dd")},
            {"messagetype", 3},
            {"id", formId},
            {"title", kUnansweredTitle},
            {"customizetabid", tabId},
            {"type", "send"}};
}

std::string storedDescriptionKey(const std::string& tabId) {
    return platform::format("Flexi-Form-%@", tabId);
}

std::optional<std::string> localPictureName(const std::string& address) {
    std::string name = platform::lastPathComponent(address);
    // "p.jpg?w=2" becomes "p.jpg".
    if (const std::size_t query = name.find_first_of("?#"); query != std::string::npos) {
        name.erase(query);
    }
    std::replace_if(
        name.begin(), name.end(),
        [](char c) {
            // std::isalnum is undefined for negative values, hence the cast.
            return !(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.');
        },
        '_');
    // Names made of dots alone, such as "..", would point to a folder and not a file.
    if (name.empty() || std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; })) {
        return std::nullopt;
    }
    return name;
}

}  // namespace vorn::form
