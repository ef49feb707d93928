/*
 * Fills the screen registry with factories for the map module's view controllers, so that other
 * code can open them by a string without including their headers.
 */
#include "Classes/Modules/Map/MapScreens.h"

#include "Classes/Modules/Map/About_MerchantLayout5ViewController.h"
#include "Classes/Modules/Map/VornBMMapVoiceNavigationViewController.h"
#include "Classes/Modules/Map/VornNativeMapNavigationViewController.h"
#include "Classes/Modules/Map/VornWebAppMapViewController.h"
#include "Classes/Modules/Map/VornWebAppMap_Navigation_ViewController.h"

namespace vorn {

// The names must match the strings that callers use: the about-merchant page's kRouteScreen, for
// one, is the first name here, and renaming only one side would break that lookup. Each factory
// call makes a new controller, which therefore needs a constructor without arguments.
void registerMapScreens(platform::ScreenRegistry& registry) {
    registry.registerClass("VornNativeMapNavigationViewController",
                           [] { return std::make_shared<VornNativeMapNavigationViewController>(); });
    registry.registerClass("About_MerchantLayout5ViewController",
                           [] { return std::make_shared<About_MerchantLayout5ViewController>(); });
    registry.registerClass("VornWebAppMap_Navigation_ViewController",
                           [] { return std::make_shared<VornWebAppMap_Navigation_ViewController>(); });
    registry.registerClass("VornWebAppMapViewController",
                           [] { return std::make_shared<VornWebAppMapViewController>(); });
    registry.registerClass("VornBMMapVoiceNavigationViewController",
                           [] { return std::make_shared<VornBMMapVoiceNavigationViewController>(); });
}

}  // namespace vorn
