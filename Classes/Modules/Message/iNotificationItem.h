// A named reminder: what it announces, the sound it plays and when it fires. Reminders are told apart
// by name; one that is out of date is skipped when the reminders are scheduled.
#pragma once

#include <chrono>
#include <string>

namespace vorn {

struct iNotificationItem {
    std::string name;
    // The notification's text; a "%@" in it stands for the fire date.
    std::string event;
    std::string sound;
    std::chrono::system_clock::time_point time{};
    bool isOutOfDate = false;

    static iNotificationItem initWithItem(std::chrono::system_clock::time_point time, std::string name,
                                          std::string event, std::string sound, bool isOutOfDate) {
        return {std::move(name), std::move(event), std::move(sound), time, isOutOfDate};
    }
};

}  // namespace vorn
