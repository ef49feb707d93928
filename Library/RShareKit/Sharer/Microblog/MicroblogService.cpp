/*
 * Reads a service's keys and addresses from the bundle settings under a prefix, and turns form
 * fields into query text and query text back into values. Encoding and decoding both work pair by
 * pair, so names are escaped as well as values.
 */
#include "Library/RShareKit/Sharer/Microblog/MicroblogService.h"

#include "Library/RShareKit/ShareKitHost.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::sharekit {
namespace {

constexpr std::string_view kServerHostLiteral = "XVORNIAX_SERVERIP";

std::string setting(std::string_view prefix, std::string_view name) {
    return platform::Bundle::mainBundle().setting(std::string(prefix) + std::string(name));
}

}  // namespace

MicroblogService MicroblogService::fromSettings(std::string_view prefix) {
    MicroblogService service{setting(prefix, "AppKey"), setting(prefix, "AppSecret"),
                             setting(prefix, "RedirectURI"), setting(prefix, "ServiceBase")};
    // The literal stands for a bare host inside the base address, so the scheme is cut from the
    // host first.
    const std::string host = platform::replaceAll(ShareKitHost::serverHost(), "http://", "");
    if (!host.empty()) {
        service.serviceBase = platform::replaceAll(service.serviceBase, kServerHostLiteral, host);
    }
    // Ends the base with a slash so that a path can follow directly. An empty base stays empty,
    // and back() must not be called on it.
    if (!service.serviceBase.empty() && service.serviceBase.back() != '/') {
        service.serviceBase += '/';
    }
    return service;
}

std::string encodeForm(const FormFields& fields) {
    std::string encoded;
    for (const auto& [name, value] : fields) {
        if (!encoded.empty()) {
            encoded += '&';
        }
        encoded += platform::escapeQueryValue(name) + "=" + platform::escapeQueryValue(value);
    }
    return encoded;
}

std::optional<std::string> queryValue(std::string_view query, std::string_view name) {
    for (const std::string& pair : platform::split(query, "&")) {
        // Without "=" the whole pair is the name and its value is empty. In "a&b=2", "a" gives an
        // empty string, "b" gives "2" and "c" gives none. The first match wins.
        const std::size_t equals = pair.find('=');
        const std::string key = platform::unescapePercent(pair.substr(0, equals));
        if (key == name) {
            return equals == std::string::npos ? std::string()
                                               : platform::unescapePercent(pair.substr(equals + 1));
        }
    }
    return std::nullopt;
}

}  // namespace vorn::sharekit
