/*
 * Posts through the default notification center, handing over the screen's address rather than a
 * copy.
 */
#include "Platform/UI/HandOffAnnouncement.h"

#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::platform {

void announceHandOffScreen(ViewController& screen) {
    NotificationCenter::defaultCenter().post(kHandOffScreenShownNotification, &screen);
}

}  // namespace vorn::platform
