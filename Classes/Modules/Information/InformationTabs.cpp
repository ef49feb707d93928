/*
 * Reads the "TabId" of two project entries through one helper that takes the DataInfo getter as a
 * member pointer and gives the empty text while the shared context has no DataInfo.
 */
#include "Classes/Modules/Information/InformationTabs.h"

#include "Classes/Screens/ScreenContext.h"

namespace vorn::information {
namespace {

template <typename Lookup>
std::string tabIdOf(Lookup lookup) {
    const std::shared_ptr<DataInfo>& dataInfo = screens::ScreenContext::shared().dataInfo();
    return dataInfo ? platform::stringForKey(((*dataInfo).*lookup)(), "TabId") : std::string();
}

}  // namespace

std::string moduleTabId() {
    return tabIdOf(&DataInfo::getQuonPhoto_H_Info_Tab_Level2);
}

std::string bannerTabId() {
    return tabIdOf(&DataInfo::getQuonAdvertisingH_Photo_Info_Tab_Level1);
}

}  // namespace vorn::information
