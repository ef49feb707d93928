// Names of the notifications the chat connection and the chat store post and observe.
#pragma once

#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/Net/Reachability.h"

namespace vorn::chat {

// Posted by the application delegate with an incoming chat record; the chat store saves it.
inline constexpr const char* kDidReceiveXMPPMessage = "DidReceiveXMPPMessage";
// Posted by the chat store after it stored a chat message (no object).
inline constexpr const char* kReceiveOneToOneChatMessage = screens::kReceiveOneToOneChatMessage;
// Posted by the chat store after it stored a reply to a submitted form (object: the reply record).
inline constexpr const char* kReceiveFormMessage = "NOTIFICATION_RECEIVE_FORM_MESSAGE";

// Posted by the chat connection (no object): the device's account is logged in; the stream ended or the
// login was refused, so a connection attempt under way has failed.
inline constexpr const char* kChatDidLogin = "XMPPDidLogin";
inline constexpr const char* kChatConnectionFailed = "XMPPConnectionFailed";

// Between the chat screen and its picture uploads.
inline constexpr const char* kCancelUpload = "CancelUpload";                      // object: the core id
inline constexpr const char* kRefreshTableData = "refreshTableData";              // no object
inline constexpr const char* kDidUploadRequestStart = "didUploadRequestStart";    // object: the core id
inline constexpr const char* kDidUploadRequestFinish = "didUploadRequestFinish";  // object: [core id]

// Observed by the chat connection.
inline constexpr const char* kApplicationDidEnterBackground = "ApplicationDidEnterBackground";
inline constexpr const char* kApplicationDidBecomeActive = "ApplicationDidBecomeActive";
inline constexpr const char* kNetworkNotReachable = platform::kNetworkNotReachableNotification;
inline constexpr const char* kNetworkReachable = platform::kNetworkReachableNotification;

}  // namespace vorn::chat
