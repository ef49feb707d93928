// Keeps a list of named reminders and turns them into local notifications of the operating system,
// replacing every notification the application had scheduled, or shows one reminder as an alert.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/Modules/Message/iNotificationItem.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

class iNotificator {
  public:
    static iNotificator& sharedNotificator();

    // Appends the reminder; nothing reaches the system until scheduleNotifications.
    void scheduleItem(const std::optional<iNotificationItem>& item);
    // Takes out the first listed reminder of the same name.
    void removeScheduledItem(const std::optional<iNotificationItem>& item);
    // Cancels every local notification of the application and empties the list.
    void cancelAllNotifications();
    // Replaces the application's local notifications by one per listed reminder that is not out of
    // date; the list stays as it is.
    void scheduleNotifications();
    // Shows the first listed reminder whose name is the dictionary's "name" (for example the user
    // information of a delivered notification) in an alert.
    void showNotificaiton(const std::optional<platform::Dictionary>& userInfo);

    const std::optional<std::vector<iNotificationItem>>& scheduleTimeArray() const {
        return scheduleTimeArray_;
    }

    // The text of a reminder's notification: its event with the first "%@" standing for the fire date
    // and every other character kept as written (the event is never used as a format).
    static std::string alertBody(const iNotificationItem& item);

  private:
    std::optional<std::vector<iNotificationItem>> scheduleTimeArray_;
};

}  // namespace vorn
