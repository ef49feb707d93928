#include "Platform/Device/UrlComponents.h"

#include <cctype>

namespace vorn::platform {

namespace {

bool isSchemeCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::optional<UrlComponents> UrlComponents::parse(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos ||
        !std::isalpha(static_cast<unsigned char>(url.front()))) {
        return std::nullopt;
    }
    for (const char c : url.substr(0, colon)) {
        if (!isSchemeCharacter(c)) {
            return std::nullopt;
        }
    }
    UrlComponents parts;
    parts.scheme = std::string(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
            authority.remove_prefix(at + 1);
        }
        parts.host = std::string(authority.substr(0, authority.find(':')));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    parts.path = std::string(rest);
    return parts;
}

}  // namespace vorn::platform
