#include "Classes/Modules/Mall/MallScreens.h"

#include "Classes/Modules/Mall/MicroMallLayout1CartViewController.h"
#include "Classes/Modules/Mall/MicroMallLayout1OrderSubmitViewController.h"
#include "Classes/Screens/ScreenFactory.h"

namespace vorn {

void registerMallScreens(platform::ScreenRegistry& registry) {
    using namespace mall;
    screens::registerScreen<MicroMallLayout1CartViewController>(registry,
                                                                "MicroMallLayout1CartViewController");
    screens::registerScreen<MicroMallLayout1OrderSubmitViewController>(
        registry, "MicroMallLayout1OrderSubmitViewController");
}

}  // namespace vorn
