/*
 * Turns a link value taken from server data into an address and hands it to the system. The work
 * is layered: openWebLink asks webLinkOf, which escapes what webAddressOf returns, and an empty
 * optional from the lowest layer passes up until openWebLink answers false. The scheme is checked
 * last, on the finished address.
 */
#include "Classes/Screens/WebLinks.h"

#include <cctype>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"

namespace vorn::screens {
namespace {

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Works on single bytes and looks two ahead, so "50%&a=%20" becomes "50%25&a=%20".
std::string escapeLonePercents(std::string_view url) {
    std::string escaped;
    for (std::size_t i = 0; i < url.size(); ++i) {
        // The length test comes first, so a "%" among the last two characters never reads past the
        // end.
        const bool validEscape = i + 2 < url.size() && isHexDigit(url[i + 1]) && isHexDigit(url[i + 2]);
        escaped += url[i] == '%' && !validEscape ? std::string("%25") : std::string(1, url[i]);
    }
    return escaped;
}

bool isWebAddress(std::string_view address) {
    const std::string lower = platform::toLower(address);
    return platform::startsWith(lower, "http://") || platform::startsWith(lower, "https://");
}

}  // namespace

std::optional<std::string> webAddressOf(const platform::Dictionary& link) {
    if (!link.is_string() || platform::isBlank(link.get_ref<const std::string&>())) {
        return std::nullopt;
    }
    const std::string& text = link.get_ref<const std::string&>();
    return platform::startsWith(text, "http") ? text : "http://" + text;
}

std::optional<std::string> webLinkOf(const platform::Dictionary& link) {
    const std::optional<std::string> address = webAddressOf(link);
    return address ? std::optional(escapeWebAddress(*address)) : std::nullopt;
}

std::string escapeWebAddress(std::string_view address) {
    return platform::escapeUrlString(escapeLonePercents(address));
}

bool openWebLink(const platform::Dictionary& link) {
    const std::optional<std::string> address = webLinkOf(link);
    if (!address) {
        return false;
    }
    // webAddressOf lets "httpx:abc" through because it begins with "http"; this stricter test
    // turns it away.
    if (!isWebAddress(*address)) {
        platform::logFormat("not opening a link that is not a web address: %@", *address);
        return false;
    }
    platform::Application& application = platform::Application::shared();
    return application.canOpenURL(*address) && application.openURL(*address);
}

}  // namespace vorn::screens
