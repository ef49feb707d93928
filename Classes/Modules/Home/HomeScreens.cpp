/*
 * Ties class-name strings to the home module's screen types, so that a screen can be created from
 * its name alone. One function fills the registry it is handed, the other turns a search type into
 * the name of a registered result page, which the search page passes to the screen factory. The
 * names it answers must match the registered ones letter for letter, since the compiler checks
 * neither string against the other.
 */
#include "Classes/Modules/Home/HomeScreens.h"

#include "Classes/Modules/Home/CategoryScreens.h"
#include "Classes/Modules/Home/Home_PageLayout14SearchViewController.h"
#include "Classes/Modules/Home/Home_PageLayout14ViewController.h"
#include "Classes/Modules/Home/Home_PageLayout15ViewController.h"
#include "Classes/Modules/Home/Home_PageLayout16ViewController.h"
#include "Classes/Modules/Home/SearchResultPages.h"
#include "Classes/Modules/Home/ShowAdvertiseContentViewController.h"
#include "Classes/Screens/ScreenFactory.h"

namespace vorn {
void registerHomeScreens(platform::ScreenRegistry& registry) {
    screens::registerScreen<Home_PageLayout14ViewController>(registry, "Home_PageLayout14ViewController");
    screens::registerScreen<Home_PageLayout15ViewController>(registry, "Home_PageLayout15ViewController");
    screens::registerScreen<Home_PageLayout16ViewController>(registry, "Home_PageLayout16ViewController");
    screens::registerScreen<Home_PageLayout14SearchViewController>(registry,
                                                                   "Home_PageLayout14SearchViewController");
    screens::registerScreen<Home_PageLayout14SearchInfoViewController>(
        registry, "Home_PageLayout14SearchInfoViewController");
    screens::registerScreen<Home_PageLayout14SearchShopViewController>(
        registry, "Home_PageLayout14SearchShopViewController");
    screens::registerScreen<Home_PageLayout14SearchProductViewController>(
        registry, "Home_PageLayout14SearchProductViewController");
    screens::registerScreen<CategoryLevel1Layout1ViewController>(registry,
                                                                 "CategoryLevel1Layout1ViewController");
    screens::registerScreen<CategoryLevel2Layout1ViewController>(registry,
                                                                 "CategoryLevel2Layout1ViewController");
    screens::registerScreen<ShowAdvertiseContentViewController>(registry,
                                                                "ShowAdvertiseContentViewController");
}

// The cases follow the search page's SearchType values. Type 2, information, has no case of its
// own and lands in the default, as would 7 or -1, so whatever number comes in, the answer is a
// name registered above.
std::string searchResultScreenName(int searchType) {
    switch (searchType) {
        case 0:
            return "Home_PageLayout14SearchProductViewController";
        case 1:
            return "Home_PageLayout14SearchShopViewController";
        default:
            return "Home_PageLayout14SearchInfoViewController";
    }
}

}  // namespace vorn
