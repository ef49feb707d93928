/*
 * Shows a message from its stored row alone, without a request, and resets the push state in the
 * shared ScreenContext when the page is destroyed.
 */
#include "Classes/Modules/Message/Message_CenterLayout1DetailLayout1ViewController.h"

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"

namespace vorn {

Message_CenterLayout1DetailLayout1ViewController::~Message_CenterLayout1DetailLayout1ViewController() {
    // This runs on destruction, not on disappearance, so whatever still holds the screen delays
    // the reset.
    screens::ScreenContext& context = screens::ScreenContext::shared();
    context.changePushStatus(0);
    context.changePushCount(0);
}

PushMessageTable& Message_CenterLayout1DetailLayout1ViewController::messageTable() const {
    return VornMessageDao::sharedDao();
}

void Message_CenterLayout1DetailLayout1ViewController::showContent() {
    const platform::Dictionary& row = dataInfo();
    // Without a row, nothing is marked and the page stays empty.
    if (!row.is_object()) {
        return;
    }
    VornMessageDao::sharedDao().updatePushMessageState(platform::integerForKey(row, "ID"), false);
    layoutContent(platform::stringForKey(row, "Title"), platform::stringForKey(row, "Body"),
                  platform::stringForKey(row, "Time"));
}

}  // namespace vorn
