// The application's notifications the share kit hears.
#pragma once

namespace vorn::sharekit {

// A push message was stored: an open menu or compose view closes.
inline constexpr const char* kReceivePushMessage = "NOTIFICATION_RECEIVE_PUSH_MESSAGE";
// The application was opened with a URL (object: the URL as a std::string): a service's answer.
inline constexpr const char* kHandleUrlNotification = "Application_Handle_Url_Notification";

}  // namespace vorn::sharekit
