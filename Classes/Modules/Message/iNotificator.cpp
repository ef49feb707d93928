/*
 * Holds reminders in memory and hands them to the system as local notifications in one batch.
 * Adding or removing a reminder changes only the list, so scheduleNotifications has to follow
 * before the system knows of it. The name ties the parts together: it selects the reminder to
 * remove, travels in the notification's user information and leads showNotificaiton back to the
 * listed reminder.
 */
#include "Classes/Modules/Message/iNotificator.h"

#include <algorithm>
#include <memory>

#include "Platform/Device/LocalNotifications.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/UI/AlertView.h"

namespace vorn {
namespace {

constexpr std::string_view kDatePlaceholder = "%@";
constexpr const char* kCloseTitle = "Close";

}  // namespace

iNotificator& iNotificator::sharedNotificator() {
    return platform::instanceForEnvironment<iNotificator>();
}

void iNotificator::scheduleItem(const std::optional<iNotificationItem>& item) {
    if (!item) {
        return;
    }
    if (!scheduleTimeArray_) {
        scheduleTimeArray_.emplace();
    }
    // Names are not checked for duplicates; a second reminder of the same name is listed too, and
    // lookups by name find the earlier one.
    scheduleTimeArray_->push_back(*item);
}

void iNotificator::removeScheduledItem(const std::optional<iNotificationItem>& item) {
    if (!item || !scheduleTimeArray_) {
        return;
    }
    const auto found =
        std::find_if(scheduleTimeArray_->begin(), scheduleTimeArray_->end(),
                     [&item](const iNotificationItem& listed) { return listed.name == item->name; });
    if (found != scheduleTimeArray_->end()) {
        scheduleTimeArray_->erase(found);
    }
}

void iNotificator::cancelAllNotifications() {
    platform::LocalNotifications& system = platform::LocalNotifications::shared();
    if (!system.scheduledLocalNotifications().empty()) {
        system.cancelAllLocalNotifications();
    }
    // The list is emptied but still exists, so a later scheduleNotifications does not stop at its
    // first check.
    if (scheduleTimeArray_) {
        scheduleTimeArray_->clear();
    }
}

std::string iNotificator::alertBody(const iNotificationItem& item) {
    const std::size_t at = item.event.find(kDatePlaceholder);
    if (at == std::string::npos) {
        return item.event;
    }
    std::string body = item.event;
    // Only the first placeholder is replaced: in "From %@ to %@" the second stays as written.
    body.replace(at, kDatePlaceholder.size(), platform::formatDate(item.time));
    return body;
}

void iNotificator::scheduleNotifications() {
    // A list that was never created leaves the system's notifications alone, whereas an empty one
    // still cancels them all below.
    if (!scheduleTimeArray_) {
        return;
    }
    platform::LocalNotifications& system = platform::LocalNotifications::shared();
    if (!system.scheduledLocalNotifications().empty()) {
        system.cancelAllLocalNotifications();
    }
    for (const iNotificationItem& item : *scheduleTimeArray_) {
        // An outdated reminder is passed over but stays listed, so showNotificaiton can still find
        // it.
        if (item.isOutOfDate) {
            continue;
        }
        platform::LocalNotificationRecord notification;
        notification.fireDate = item.time;
        // The name stored here is what showNotificaiton looks up when it is given this dictionary.
        notification.userInfo = platform::Dictionary{{"name", item.name},
                                                     {"event", item.event},
                                                     {"time", platform::formatDate(item.time)},
                                                     {"sound", item.sound}};
        notification.soundName = item.sound;
        notification.alertBody = alertBody(item);
        system.scheduleLocalNotification(std::move(notification));
    }
}

void iNotificator::showNotificaiton(const std::optional<platform::Dictionary>& userInfo) {
    if (!userInfo || !scheduleTimeArray_ || scheduleTimeArray_->empty()) {
        return;
    }
    const std::string name = platform::stringForKey(*userInfo, "name");
    const auto found = std::find_if(scheduleTimeArray_->begin(), scheduleTimeArray_->end(),
                                    [&name](const iNotificationItem& listed) { return listed.name == name; });
    // A reminder removed from the list since it was scheduled is no longer found, and no alert
    // appears.
    if (found == scheduleTimeArray_->end()) {
        return;
    }
    std::make_shared<platform::AlertView>(found->name, found->event, nullptr, kCloseTitle)->show();
}

}  // namespace vorn
