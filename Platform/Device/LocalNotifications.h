// Local notifications of the operating system: the application presents one at once (a chat message
// that arrives while it is not active) or schedules one for a date, which the system delivers when the
// clock reaches it. The system keeps what it delivered and what is still scheduled, which the runtime's
// console and the tests read.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"

namespace vorn::platform {

struct LocalNotificationRecord {
    std::string alertBody;
    std::string alertAction;
    int applicationIconBadgeNumber = 0;
    // When a scheduled notification fires, in the time zone named (empty: the device's).
    std::chrono::system_clock::time_point fireDate{};
    std::string timeZone;
    std::string soundName;
    Dictionary userInfo = Dictionary::object();
};

class LocalNotifications {
  public:
    static LocalNotifications& shared();

    void presentLocalNotificationNow(LocalNotificationRecord notification);
    // Delivered when the main run loop's clock reaches its fire date (at once for a date passed).
    void scheduleLocalNotification(LocalNotificationRecord notification);
    void cancelAllLocalNotifications();
    // In the order they were scheduled.
    std::vector<LocalNotificationRecord> scheduledLocalNotifications() const;

    const std::vector<LocalNotificationRecord>& delivered() const { return delivered_; }
    // Nothing delivered or scheduled (tests).
    void reset();

  private:
    struct Scheduled {
        std::uint64_t id;
        LocalNotificationRecord notification;
        std::shared_ptr<Timer> timer;
    };

    void fire(std::uint64_t id);

    std::vector<LocalNotificationRecord> delivered_;
    std::vector<Scheduled> scheduled_;
    std::uint64_t nextId_ = 1;
};

}  // namespace vorn::platform
