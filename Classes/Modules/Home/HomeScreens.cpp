#include "Classes/Modules/Home/HomeScreens.h"

#include "Classes/Modules/Home/Home_PageLayout14SearchViewController.h"

namespace vorn {

void registerHomeScreens(platform::ScreenRegistry& registry) {
    registry.registerClass("Home_PageLayout14SearchViewController",
                           [] { return std::make_shared<Home_PageLayout14SearchViewController>(); });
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
