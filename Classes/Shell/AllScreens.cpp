#include "Classes/Shell/AllScreens.h"

#include "Classes/Modules/Home/HomeScreens.h"
#include "Classes/Shell/ShellScreens.h"

namespace vorn {

void registerAllScreens(platform::ScreenRegistry& registry) {
    shell::registerShellScreens(registry);
    registerHomeScreens(registry);
}

}  // namespace vorn
