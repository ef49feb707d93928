#include "Classes/Modules/Home/HomeScreens.h"

#include "Classes/Modules/Home/CategoryScreens.h"
#include "Classes/Modules/Home/Home_PageLayout14SearchViewController.h"
#include "Classes/Modules/Home/Home_PageLayout16ViewController.h"
#include "Classes/Modules/Home/SearchResultPages.h"
#include "Classes/Modules/Home/ShowAdvertiseContentViewController.h"

namespace vorn {
namespace {

template <typename Screen>
void registerScreen(platform::ScreenRegistry& registry, const char* className) {
    registry.registerClass(className, [] { return std::make_shared<Screen>(); });
}

}  // namespace

void registerHomeScreens(platform::ScreenRegistry& registry) {
    registerScreen<Home_PageLayout16ViewController>(registry, "Home_PageLayout16ViewController");
    registerScreen<Home_PageLayout14SearchViewController>(registry, "Home_PageLayout14SearchViewController");
    registerScreen<Home_PageLayout14SearchInfoViewController>(registry,
                                                              "Home_PageLayout14SearchInfoViewController");
    registerScreen<Home_PageLayout14SearchShopViewController>(registry,
                                                              "Home_PageLayout14SearchShopViewController");
    registerScreen<Home_PageLayout14SearchProductViewController>(
        registry, "Home_PageLayout14SearchProductViewController");
    registerScreen<CategoryLevel1Layout1ViewController>(registry, "CategoryLevel1Layout1ViewController");
    registerScreen<CategoryLevel2Layout1ViewController>(registry, "CategoryLevel2Layout1ViewController");
    registerScreen<ShowAdvertiseContentViewController>(registry, "ShowAdvertiseContentViewController");
}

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
