// What activation and the background start and stop: the push routing's state, the location, the
// push registration, the chat start and the push band's active flag.
#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Modules/Message/VornPushBand.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Vornia_Foundation/Storage/UnstoredRecords.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"

namespace vorn {

void AppDelegate::willResignActive(platform::Application& /*application*/) {
    pushRouting_->changePushStatus(1);
}

void AppDelegate::didEnterBackground(platform::Application& /*application*/) {
    becomeActiveFromBackground_ = false;
    VornPushBand::sharedBand().setApplicationActive(false);
    platform::NotificationCenter::defaultCenter().post(chat::kApplicationDidEnterBackground);
    chatStart_->cancelPendingStart();
}

void AppDelegate::willEnterForeground(platform::Application& /*application*/) {
    initXMPP();
}

void AppDelegate::didBecomeActive(platform::Application& /*application*/) {
    pushRouting_->changePushCount(0);
    if (!becomeActiveFromBackground_) {
        VornLocationManager::sharedManager().startUpdate();
        pushRouting_->registerRemotePushNotification(pushRouting_->launchOptions());
        chatStart_->startAfterDelay();
    }
    becomeActiveFromBackground_ = true;
    VornPushBand::sharedBand().setApplicationActive(true);
    platform::NotificationCenter::defaultCenter().post(chat::kApplicationDidBecomeActive);
}

void AppDelegate::willTerminate(platform::Application& /*application*/) {
    // Every store writes as it goes; only pushes and received chat messages whose rows could not be
    // written (kept in the data folder meanwhile), and ordered lines that could not be taken out of the
    // cart, wait.
    pushRouting_->storeHeldPushesAtTheEnd();
    chat::XMPPMessageService::sharedService().storeHeldMessagesAtTheEnd();
    // A write of the kept records that still waits (one that let stored records go, say) gets its last
    // tries, so the next start does not store them twice.
    UnstoredRecords::shared().finishWrites();
    VornCartDao::sharedDao().removePendingLinesAtTheEnd();
}

}  // namespace vorn
