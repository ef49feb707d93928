#include "Platform/Net/Reachability.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::platform {

Reachability& Reachability::shared() {
    static NoDestructor<Reachability> system;
    return system.get();
}

void Reachability::setStatus(Status status) {
    if (status == status_) {
        return;
    }
    status_ = status;
    logLine(isReachable() ? "network: reachable" : "network: not reachable");
    NotificationCenter::defaultCenter().post(isReachable() ? kNetworkReachableNotification
                                                           : kNetworkNotReachableNotification);
}

}  // namespace vorn::platform
