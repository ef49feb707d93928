/*
 * Looks up the board's TabId and opens the publishing screen behind the member check.
 */
#include "Classes/Modules/SupplyDemand/PostScreenNames.h"

#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"

namespace vorn::supplydemand {

std::string boardTabId() {
    const std::shared_ptr<DataInfo>& dataInfo = screens::ScreenContext::shared().dataInfo();
    // The project data may not be there yet, hence the null test before the entry is read.
    return dataInfo ? platform::stringForKey(dataInfo->getQuonPhoto_Info_Post_Tab(), "TabId") : std::string();
}

void openPublishing(platform::ViewController& opener, const ControllerInfo& controllerInfo) {
    if (!screens::requireMember()) {
        return;
    }
    // No post is handed over: the publishing screen gets the controller info alone.
    screens::ScreenHandOver handOver;
    handOver.controllerInfo = controllerInfo;
    screens::pushScreen(opener, kPublishScreen, handOver);
}

}  // namespace vorn::supplydemand
