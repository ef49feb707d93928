#include "Classes/Shell/AllScreens.h"

#include "Classes/Modules/Home/HomeScreens.h"
#include "Classes/Modules/Information/InformationScreens.h"
#include "Classes/Modules/Map/MapScreens.h"
#include "Classes/Modules/Message/MessageScreens.h"
#include "Classes/Modules/SupplyDemand/SupplyDemandScreens.h"
#include "Classes/Shell/ShellScreens.h"

namespace vorn {

void registerAllScreens(platform::ScreenRegistry& registry) {
    shell::registerShellScreens(registry);
    registerHomeScreens(registry);
    registerInformationScreens(registry);
    registerMapScreens(registry);
    registerMessageScreens(registry);
    registerSupplyDemandScreens(registry);
}

}  // namespace vorn
