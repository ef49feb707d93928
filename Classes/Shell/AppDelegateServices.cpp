// The shell's location source, opened URLs and the login gate of module screens.
#include "Classes/Modules/Mall/VornAlipayClient.h"
#include "Classes/Modules/Map/SystemLocationTracker.h"
#include "Classes/Screens/LoginGate.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Sdk/SocialShare.h"

namespace vorn {
namespace {

constexpr const char* kHandleUrlNotification = "Application_Handle_Url_Notification";

}  // namespace

// --- Location ---------------------------------------------------------------------------------------------

void AppDelegate::startLocation() {
    locationTracker_ = std::make_shared<SystemLocationTracker>();
    locationTracker_->startLocation();
}

std::string AppDelegate::decodeBase64(std::string_view text) {
    return SystemLocationTracker::decodeBase64(text).value_or(std::string());
}

// --- Opened URLs
// --------------------------------------------------------------------------------------------

bool AppDelegate::openURL(platform::Application& application, std::string_view url,
                          std::string_view /*sourceApplication*/) {
    VornAlipayClient::defaultClient().handleUrl(url);
    return handleOpenURL(application, url);
}

// Every URL, whatever it is: the share kit and the microblog logins hear it, then the QQ service's SDK.
bool AppDelegate::handleOpenURL(platform::Application& /*application*/, std::string_view url) {
    platform::NotificationCenter::defaultCenter().post(kHandleUrlNotification, std::string(url));
    platform::QQApi::shared().handleOpenURL(url);
    return true;
}

// --- Login gate
// -----------------------------------------------------------------------------------------------

bool AppDelegate::isLogin() const {
    return VornSessionCenter::defaultCenter().isLogin();
}

bool AppDelegate::checkLogin() {
    if (isLogin()) {
        return true;
    }
    screens::presentLoginScreen();
    return false;
}

}  // namespace vorn
