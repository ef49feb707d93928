#include "Classes/Screens/WebLinks.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"

namespace vorn::screens {
namespace {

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
    return address ? std::optional(platform::escapeUrlString(*address)) : std::nullopt;
}

bool openWebLink(const platform::Dictionary& link) {
    const std::optional<std::string> address = webLinkOf(link);
    if (!address) {
        return false;
    }
    if (!isWebAddress(*address)) {
        platform::logFormat("not opening a link that is not a web address: %@", *address);
        return false;
    }
    platform::Application& application = platform::Application::shared();
    return application.canOpenURL(*address) && application.openURL(*address);
}

}  // namespace vorn::screens
