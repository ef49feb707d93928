/*
 * Posts each routing result through the default notification center, with the caller's struct as
 * the notification's object for observers to read.
 */
#include "Classes/Screens/PushRoutingAnnouncement.h"

#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::screens {

void announcePushRouted(const PushRouted& routed) {
    platform::NotificationCenter::defaultCenter().post(kPushRoutedNotification, routed);
}

void announceBroughtForward(const BroughtForward& forward) {
    platform::NotificationCenter::defaultCenter().post(kBroughtForwardNotification, forward);
}

}  // namespace vorn::screens
