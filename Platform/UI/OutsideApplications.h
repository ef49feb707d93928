// The outside applications a phone may have or lack, by the short name a person knows them by. The
// system tells an application is on the phone only by whether it opens the application's URL scheme
// (`Application::canOpenURL`), so whether one is installed is that answer and nothing else: every check
// (a screen's, an SDK's) asks the application object, and installing or removing one changes what it
// answers from then on.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vorn::platform {

// WeChat's own URL scheme, which its SDK asks the system about.
inline constexpr std::string_view kWeChatScheme = "weixin";
// The map service's navigation application, which the route page hands a trip to.
inline constexpr std::string_view kBaiduMapScheme = "baidumap";

struct OutsideApplication {
    std::string_view name;
    std::string_view scheme;
    std::string_view description;
};

inline constexpr std::array kOutsideApplications{
    OutsideApplication{"baidumap", kBaiduMapScheme, "the map service's navigation application"},
    OutsideApplication{"wechat", kWeChatScheme, "WeChat"},
};

// The application of that name; none for a name the phone does not know.
const OutsideApplication* findOutsideApplication(std::string_view name);

// "scheme://": what the system is asked whether it opens.
std::string schemeUrl(std::string_view scheme);
bool isInstalled(const OutsideApplication& application);
void setInstalled(const OutsideApplication& application, bool installed);

}  // namespace vorn::platform
