#include "Platform/Device/LocalNotifications.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NoDestructor.h"

namespace vorn::platform {

LocalNotifications& LocalNotifications::shared() {
    static NoDestructor<LocalNotifications> system;
    return system.get();
}

void LocalNotifications::presentLocalNotificationNow(LocalNotificationRecord notification) {
    logFormat("local notification: %@", notification.alertBody);
    delivered_.push_back(std::move(notification));
}

}  // namespace vorn::platform
