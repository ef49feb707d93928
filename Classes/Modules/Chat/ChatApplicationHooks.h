// What the chat connection needs of the application around it, handed in by the shell (and by tests):
// whether the application is active, a way to raise a local notification and to show an alert.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vorn::chat {

struct LocalNotification {
    std::string alertBody;
    std::string alertAction;
};

class LocalNotificationSink {
  public:
    virtual ~LocalNotificationSink() = default;
    virtual void presentLocalNotificationNow(const LocalNotification& notification) = 0;
};

struct ChatApplicationHooks {
    std::function<bool()> isApplicationActive;  // unset: active
    std::shared_ptr<LocalNotificationSink> localNotifications;
    std::function<void(const std::string& title, const std::string& message, const std::string& button)>
        showAlert;
};

}  // namespace vorn::chat
