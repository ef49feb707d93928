/*
 * Plays the system's side of push registration towards one delegate. A registration is counted and
 * its types kept; if a token was set beforehand, it goes out through deliverDeviceToken on the
 * main loop, the same way a caller would hand one over directly.
 */
#include "Platform/Device/RemoteNotifications.h"

#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {

RemoteNotifications& RemoteNotifications::shared() {
    static NoDestructor<RemoteNotifications> system;
    return system.get();
}

void RemoteNotifications::registerForRemoteNotifications(unsigned types) {
    ++registrationRequests_;
    requestedTypes_ = types;
    // The task carries its own copy of the token, so a later issueTokenOnRegistration does not
    // alter an answer already queued. The delegate is looked up only when the task runs.
    if (!issuedToken_.empty()) {
        // The shared instance lives as long as the process, so the task may hold it.
        RunLoop::main().post([this, token = issuedToken_] { deliverDeviceToken(token); });
    }
}

bool RemoteNotifications::deliverDeviceToken(const std::string& deviceToken) {
    if (delegate_ == nullptr) {
        return false;
    }
    delegate_->didRegisterForRemoteNotifications(deviceToken);
    return true;
}

bool RemoteNotifications::deliverRegistrationFailure(const std::string& errorDescription) {
    if (delegate_ == nullptr) {
        return false;
    }
    delegate_->didFailToRegisterForRemoteNotifications(errorDescription);
    return true;
}

bool RemoteNotifications::deliverPayload(const Dictionary& payload) {
    if (delegate_ == nullptr) {
        return false;
    }
    delegate_->didReceiveRemoteNotification(payload);
    return true;
}

void RemoteNotifications::reset() {
    delegate_ = nullptr;
    registrationRequests_ = 0;
    requestedTypes_ = 0;
    issuedToken_.clear();
}

// The five bytes 01 02 03 04 ff give "<01020304 ff>", and no bytes give "<>".
std::string dataDescription(std::string_view bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text = "<";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The blank goes before bytes 4, 8 and so on, so none follows "<" or precedes ">".
        if (i > 0 && i % 4 == 0) {
            text += ' ';
        }
        // Where char is signed, a byte from 0x80 up would be negative and index outside the
        // digits.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text += hex[byte >> 4U];
        text += hex[byte & 0x0FU];
    }
    text += '>';
    return text;
}

}  // namespace vorn::platform
