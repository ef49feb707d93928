/*
 * Ties the names under which the supply-and-demand screens and their post row are asked for to the
 * classes that implement them. The two functions fill separate registries and do not depend on
 * each other, so either may be called without the other.
 */
#include "Classes/Modules/SupplyDemand/SupplyDemandScreens.h"

#include "Classes/Modules/SupplyDemand/PostScreenNames.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1Cell.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1DetailViewController.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1PublicInfoViewController.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1ViewController.h"
#include "Classes/Screens/ScreenFactory.h"

namespace vorn {
void registerSupplyDemandScreens(platform::ScreenRegistry& registry) {
    using namespace supplydemand;
    // The name is an ordinary argument that the compiler cannot match against the class, so two
    // swapped names would still build and open the wrong screen.
    screens::registerScreen<QuonPhoto_Info_Post_TabLayout1ViewController>(registry, kBoardScreen);
    screens::registerScreen<QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController>(registry,
                                                                                        kOwnPostsScreen);
    screens::registerScreen<QuonPhoto_Info_Post_TabLayout1DetailViewController>(registry, kPostDetail);
    screens::registerScreen<QuonPhoto_Info_Post_TabLayout1PublicInfoViewController>(registry, kPublishScreen);
}

void registerSupplyDemandCells(screens::CellRegistry& registry) {
    // The lambda captures nothing and makes a new cell at each call, so rows share no state.
    registry.registerClass(supplydemand::kPostCell, [] {
        return std::make_shared<supplydemand::QuonPhoto_Info_Post_TabLayout1Cell>();
    });
}

}  // namespace vorn
