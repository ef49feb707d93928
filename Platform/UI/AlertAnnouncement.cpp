/*
 * Hands observers the alert itself as the notification's object, so they can inspect it.
 */
#include "Platform/UI/AlertAnnouncement.h"

#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::platform {

void announceAlertShown(View& alert) {
    NotificationCenter::defaultCenter().post(kAlertShownNotification, &alert);
}

}  // namespace vorn::platform
