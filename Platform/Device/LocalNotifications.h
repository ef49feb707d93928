// Local notifications of the operating system: the application presents one at once (a chat message that
// arrives while it is not active); the system keeps what was delivered, which the runtime's console and
// the tests read.
#pragma once

#include <string>
#include <vector>

namespace vorn::platform {

struct LocalNotificationRecord {
    std::string alertBody;
    std::string alertAction;
    int applicationIconBadgeNumber = 0;
};

class LocalNotifications {
  public:
    static LocalNotifications& shared();

    void presentLocalNotificationNow(LocalNotificationRecord notification);
    const std::vector<LocalNotificationRecord>& delivered() const { return delivered_; }
    // Nothing delivered (tests).
    void reset() { delivered_.clear(); }

  private:
    std::vector<LocalNotificationRecord> delivered_;
};

}  // namespace vorn::platform
