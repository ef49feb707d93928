// Remote (push) notifications of the operating system: the application asks to be registered, and the
// system later hands it a device token, a registration failure, or push payloads. The runtime and the
// tests play the system's side through the deliver operations.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "Platform/Foundation/Value.h"

namespace vorn::platform {

enum RemoteNotificationType : unsigned {
    RemoteNotificationTypeBadge = 1U << 0U,
    RemoteNotificationTypeSound = 1U << 1U,
    RemoteNotificationTypeAlert = 1U << 2U,
};

// Every operation is optional; all run on the main thread.
class RemoteNotificationDelegate {
  public:
    virtual ~RemoteNotificationDelegate() = default;
    // The token as the raw bytes the system issued.
    virtual void didRegisterForRemoteNotifications(const std::string& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotifications(const std::string& /*errorDescription*/) {}
    virtual void didReceiveRemoteNotification(const Dictionary& /*payload*/) {}
};

class RemoteNotifications {
  public:
    static RemoteNotifications& shared();

    // Not retained: the application clears it before it goes away.
    void setDelegate(RemoteNotificationDelegate* delegate) { delegate_ = delegate; }

    // The application's request, with the RemoteNotificationType flags it wants. When the system has a
    // token to issue, it answers on a later turn of the main run loop, as a phone's system does.
    void registerForRemoteNotifications(unsigned types);
    int registrationRequestCount() const { return registrationRequests_; }
    unsigned requestedTypes() const { return requestedTypes_; }

    // The system's side: the token it issues to every later registration (none: it answers nothing and
    // the token comes only through deliverDeviceToken).
    void issueTokenOnRegistration(std::string deviceToken) { issuedToken_ = std::move(deviceToken); }
    // Each answers whether a delegate was there to hear it.
    bool deliverDeviceToken(const std::string& deviceToken);
    bool deliverRegistrationFailure(const std::string& errorDescription);
    bool deliverPayload(const Dictionary& payload);

    // No delegate, no request counted.
    void reset();

  private:
    RemoteNotificationDelegate* delegate_ = nullptr;
    int registrationRequests_ = 0;
    unsigned requestedTypes_ = 0;
    std::string issuedToken_;
};

// How the platform prints token bytes: "<", the bytes as lower-case hexadecimal in groups of four bytes
// separated by blanks, ">".
std::string dataDescription(std::string_view bytes);

}  // namespace vorn::platform
