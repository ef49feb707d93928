#include "Classes/Screens/PushRoutingAnnouncement.h"

#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::screens {

void announcePushRouted(const PushRouted& routed) {
    platform::NotificationCenter::defaultCenter().post(kPushRoutedNotification, routed);
}

}  // namespace vorn::screens
