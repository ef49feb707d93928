#include "apps/vornia-demo-server/RequestLog.h"

#include <algorithm>
#include <array>

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::demo {
namespace {

// The parameters that carry a person's own data, by their names in lower case: who they are, how to
// reach them and where they are. A request writes them under these names whatever its action.
// A form's answers ("fieldvalue") are whatever the person wrote in it.
constexpr std::array<std::string_view, 22> kPersonalParameters = {
    "askedby",       "personname", "personmobilephone",
    "personaddress", "postcode",   "receivename",
    "receivetel",    "surname",    "username",
    "name",          "email",      "mobilephone",
    "mobile",        "phone",      "tel",
    "telephone",     "address",    "latitude",
    "longitude",     "uuid",       "clientip",
    "fieldvalue"};

// The parameters that carry free text a person typed for the business or for other members: feedback's
// subject and question, comments, forum topics and replies, supply-and-demand posts.
constexpr std::array<std::string_view, 6> kTypedTexts = {"emailsubject", "question", "comment",
                                                         "content",      "title",    "detaildescription"};

// Words that make a parameter a secret wherever they stand in its name: the push token, session and
// access tokens, passwords.
constexpr std::array<std::string_view, 3> kSecretWords = {"token", "password", "pwd"};

}  // namespace

bool isSecretParameter(std::string_view name) {
    const auto lower = platform::toLower(platform::unescapePercent(name));
    return std::ranges::find(kPersonalParameters, std::string_view(lower)) != kPersonalParameters.end() ||
           std::ranges::find(kTypedTexts, std::string_view(lower)) != kTypedTexts.end() ||
           std::ranges::any_of(kSecretWords,
                               [&lower](std::string_view word) { return platform::contains(lower, word); });
}

std::string hideSecrets(std::string_view query) {
    auto pairs = platform::split(query, "&");
    for (auto& pair : pairs) {
        const auto equals = pair.find('=');
        const auto name = std::string_view(pair).substr(0, equals);
        if (equals != std::string::npos && isSecretParameter(name)) {
            pair = std::string(name) + "=" + std::string(kHiddenValue);
        }
    }
    return platform::join(pairs, "&");
}

std::string requestLogLine(std::string_view method, std::string_view target, int status,
                           std::string_view reason) {
    std::string line(method);
    line += ' ';
    const auto question = target.find('?');
    if (question == std::string_view::npos) {
        line += target;
    } else {
        line.append(target.substr(0, question)).append("?").append(hideSecrets(target.substr(question + 1)));
    }
    line += ' ';
    line += std::to_string(status);
    if (!reason.empty()) {
        line.append(" (").append(reason).append(")");
    }
    return platform::escapeControlCharacters(line);
}

}  // namespace vorn::demo
