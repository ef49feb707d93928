/*
 * Sends the same flag under both names, so a caller need not know which home layout is listening.
 */
#include "Classes/Screens/BottomBarNotice.h"

#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::screens {

void postHideBottomBar(bool hidden) {
    for (const char* name : {kHideBottomBar20, kHideBottomBar23}) {
        platform::NotificationCenter::defaultCenter().post(name, hidden);
    }
}

}  // namespace vorn::screens
