/*
 * Checks the form of the access key locally and, when it passes, opens the shared map service to
 * requests.
 */
#include "Platform/Sdk/MapEngineManager.h"

#include <algorithm>
#include <cctype>

#include "Platform/Sdk/MapServiceBackend.h"

namespace vorn::platform {

bool MapEngineManager::isValidAccessKey(std::string_view key) {
    // The cast is needed because isalnum is undefined for negative char values other than EOF.
    return key.size() == 32 &&
           std::ranges::all_of(key, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool MapEngineManager::start(std::string_view accessKey, MapEngineDelegate* delegate) {
    started_ = isValidAccessKey(accessKey);
    if (started_) {
        MapServiceBackend::shared().setAuthorised(true);
    }
    if (delegate != nullptr) {
        delegate->onGetPermissionState(started_ ? kPermissionGranted : kPermissionKeyRejected);
    }
    return started_;
}

}  // namespace vorn::platform
