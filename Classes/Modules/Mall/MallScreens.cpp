/*
 * Ties the mall's view controllers to the class-name strings under which the registry knows them.
 * The compiler checks the class given as template argument but not the string beside it, so a
 * misspelt name still builds, and renaming a class does not change the name it is registered
 * under.
 */
#include "Classes/Modules/Mall/MallScreens.h"

#include "Classes/Modules/Mall/MicroMallLayout1CartViewController.h"
#include "Classes/Modules/Mall/MicroMallLayout1MemberStoreViewController.h"
#include "Classes/Modules/Mall/MicroMallLayout1OrderDetailViewController.h"
#include "Classes/Modules/Mall/MicroMallLayout1OrderListViewController.h"
#include "Classes/Modules/Mall/MicroMallLayout1OrderSubmitViewController.h"
#include "Classes/Screens/ScreenFactory.h"

namespace vorn {

void registerMallScreens(platform::ScreenRegistry& registry) {
    using namespace mall;
    screens::registerScreen<MicroMallLayout1CartViewController>(registry,
                                                                "MicroMallLayout1CartViewController");
    screens::registerScreen<MicroMallLayout1OrderSubmitViewController>(
        registry, "MicroMallLayout1OrderSubmitViewController");
    // The order list is the one class here with two names: this one and the project entry's name
    // below.
    screens::registerScreen<MicroMallLayout1OrderListViewController>(
        registry, "MicroMallLayout1OrderListViewController");
    // A project's own order entry ("WJMarketModuleOrder", layout 1) opens the same list, behind the
    // member gate its class name puts it.
    screens::registerScreen<MicroMallLayout1OrderListViewController>(
        registry, "WJMarketModuleOrderLayout1ViewController");
    screens::registerScreen<MicroMallLayout1OrderDetailViewController>(
        registry, "MicroMallLayout1OrderDetailViewController");
    screens::registerScreen<MicroMallLayout1MemberStoreViewController>(
        registry, "MicroMallLayout1MemberStoreViewController");
}

}  // namespace vorn
