/*
 * Keeps one status for the whole process and, when it changes, logs it, has device transfers ended
 * on a loss, and notifies observers.
 */
#include "Platform/Net/Reachability.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/TransferDriver.h"

namespace vorn::platform {

Reachability& Reachability::shared() {
    static NoDestructor<Reachability> system;
    return system.get();
}

void Reachability::setStatus(Status status) {
    if (status == status_) {
        return;
    }
    // Stored first, because the steps below, and observers, ask isReachable(). A change from Wi-Fi
    // to mobile data posts "reachable" again.
    status_ = status;
    logLine(isReachable() ? "network: reachable" : "network: not reachable");
    if (!isReachable()) {
        // Transfers are ended on the main loop's thread; from another thread the notification may
        // go out before they end.
        RunLoop& loop = RunLoop::main();
        if (loop.isLoopThread()) {
            TransferDriver::shared().endDeviceTransfers();
        } else {
            loop.post([] { TransferDriver::shared().endDeviceTransfers(); });
        }
    }
    NotificationCenter::defaultCenter().post(isReachable() ? kNetworkReachableNotification
                                                           : kNetworkNotReachableNotification);
}

}  // namespace vorn::platform
