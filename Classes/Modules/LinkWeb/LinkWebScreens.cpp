/*
 * Registers the link tab's two screens, each with a factory that makes a new instance per call.
 * The link list creates the web page by its registered name, so the two strings must stay equal.
 */
#include "Classes/Modules/LinkWeb/LinkWebScreens.h"

#include "Classes/Modules/LinkWeb/QuonLink_Web_Info_TabLayout1WebViewController.h"
#include "Classes/Modules/LinkWeb/QuoncLink_Web_Info_TabLayout1ViewController.h"

namespace vorn {

void registerLinkWebScreens(platform::ScreenRegistry& registry) {
    registry.registerClass("QuoncLink_Web_Info_TabLayout1ViewController",
                           [] { return std::make_shared<QuoncLink_Web_Info_TabLayout1ViewController>(); });
    registry.registerClass("QuonLink_Web_Info_TabLayout1WebViewController",
                           [] { return std::make_shared<QuonLink_Web_Info_TabLayout1WebViewController>(); });
}

}  // namespace vorn
