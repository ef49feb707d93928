// A microblog service as a build configures it: the application's key and secret registered with the
// service, the OAuth redirect address and the service's base address. All are build settings
// (Settings.plist) named after the service ("SinaWeiboAppKey", "SinaWeiboAppSecret",
// "SinaWeiboRedirectURI", "SinaWeiboServiceBase"); none is written in the code. A base address may name
// the application server's host as the build literal "XVORNIAX_SERVERIP" (a demo service played by the
// application server).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn::sharekit {

// Request fields in order, as sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct MicroblogService {
    std::string appKey;
    std::string appSecret;
    std::string redirectUri;
    std::string serviceBase;  // ends with "/"

    // The service named by the settings' prefix ("SinaWeibo", "TencentWeibo").
    static MicroblogService fromSettings(std::string_view prefix);
    // The address of `path` under the service's base.
    std::string address(std::string_view path) const { return serviceBase + std::string(path); }
};

// "name=value&..." with every name and value percent-escaped.
std::string encodeForm(const FormFields& fields);
// The first value of `name` in a query ("a=1&b=2", still escaped), unescaped; none when missing.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

}  // namespace vorn::sharekit
