#include "apps/vornia-demo-server/RequestLog.h"

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::demo {

bool isSecretParameter(std::string_view name) {
    const auto lower = platform::toLower(platform::unescapePercent(name));
    return platform::contains(lower, "token") || platform::contains(lower, "password") ||
           platform::contains(lower, "pwd") || lower == "uuid" || lower == "name" || lower == "phone" ||
           lower == "mobile" || lower == "tel" || lower == "telephone";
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
