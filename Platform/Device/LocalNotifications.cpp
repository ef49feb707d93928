/*
 * Delivers local notifications by logging and recording them, at once or through a timer on the
 * main run loop. A scheduled one waits in scheduled_ beside its timer, and firing moves it to
 * delivered_ along the same path an immediate one takes. Cancelling drops what waits but keeps
 * what was delivered.
 */
#include "Platform/Device/LocalNotifications.h"

#include <algorithm>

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

void LocalNotifications::scheduleLocalNotification(LocalNotificationRecord notification) {
    RunLoop& loop = RunLoop::main();
    // A date already passed gives a negative delay, raised to zero: five seconds late becomes 0,
    // not -5.
    const Duration delay = std::max(
        Duration(0), std::chrono::duration_cast<Duration>(notification.fireDate - loop.clock().wallNow()));
    const std::uint64_t id = nextId_++;
    // The timer carries the id rather than a position, because erasing other entries shifts
    // positions in scheduled_.
    auto timer = loop.schedule(delay, [this, id] { fire(id); });
    scheduled_.push_back({id, std::move(notification), std::move(timer)});
}

void LocalNotifications::fire(std::uint64_t id) {
    const auto found = std::find_if(scheduled_.begin(), scheduled_.end(),
                                    [id](const Scheduled& entry) { return entry.id == id; });
    if (found == scheduled_.end()) {
        return;
    }
    // Moved out before the erase, which destroys the entry that found points to.
    LocalNotificationRecord notification = std::move(found->notification);
    scheduled_.erase(found);
    presentLocalNotificationNow(std::move(notification));
}

void LocalNotifications::cancelAllLocalNotifications() {
    for (const Scheduled& entry : scheduled_) {
        if (entry.timer) {
            entry.timer->invalidate();
        }
    }
    scheduled_.clear();
}

std::vector<LocalNotificationRecord> LocalNotifications::scheduledLocalNotifications() const {
    std::vector<LocalNotificationRecord> notifications;
    notifications.reserve(scheduled_.size());
    for (const Scheduled& entry : scheduled_) {
        notifications.push_back(entry.notification);
    }
    return notifications;
}

void LocalNotifications::reset() {
    cancelAllLocalNotifications();
    delivered_.clear();
}

}  // namespace vorn::platform
