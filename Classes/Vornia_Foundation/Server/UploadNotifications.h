// Names of the picture upload queue's notifications. The per-upload names carry the tag the upload was
// sent with; the empty tag gives "uploadUpdate", "uploadSuccess", "uploadFailed" and "CancelVornUpload".
#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Strings.h"

namespace vorn {

inline constexpr std::string_view kUploadStartNotification = "didUploadVornRequestStart";

inline std::string uploadUpdateNotification(std::string_view tag) {
    return platform::format("upload%@Update", tag);
}
inline std::string uploadSuccessNotification(std::string_view tag) {
    return platform::format("upload%@Success", tag);
}
inline std::string uploadFailedNotification(std::string_view tag) {
    return platform::format("upload%@Failed", tag);
}
inline std::string cancelUploadNotification(std::string_view tag) {
    return platform::format("Cancel%@VornUpload", tag);
}

}  // namespace vorn
