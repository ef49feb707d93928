/*
 * Ties class names, given as text, to the code that makes the objects, so that other modules can
 * open a merchant page or create a row knowing only its name. The filter pages depend on this too:
 * they open the next level and create their rows by name. A misspelt name still compiles and shows
 * up only when it is looked up, so each text must match its users exactly.
 */
#include "Classes/Modules/Merchant/MerchantScreens.h"

#include "Classes/Modules/Merchant/About_TeamLayout1ViewController.h"
#include "Classes/Modules/Merchant/CategoryPickers.h"
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1Cell.h"
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1DetailViewController.h"
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1GalleryViewController.h"
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1SearchViewController.h"
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1ViewController.h"
#include "Classes/Modules/Merchant/RegionPickers.h"
#include "Classes/Screens/ScreenFactory.h"

namespace vorn {

void registerMerchantScreens(platform::ScreenRegistry& registry) {
    using namespace merchant;
    // This is the text of kMerchantListClass, the name the filter pages use to go back to the
    // list; rename both together.
    screens::registerScreen<QuonAbout_MerchantLayout1ViewController>(
        registry, "QuonAbout_MerchantLayout1ViewController");
    screens::registerScreen<QuonAbout_MerchantLayout1ProvinceViewController>(
        registry, "QuonAbout_MerchantLayout1ProvinceViewController");
    screens::registerScreen<QuonAbout_MerchantLayout1CityViewController>(
        registry, "QuonAbout_MerchantLayout1CityViewController");
    screens::registerScreen<QuonAbout_MerchantLayout1AreaViewController>(
        registry, "QuonAbout_MerchantLayout1AreaViewController");
    screens::registerScreen<QuonAbout_MerchantLayout1Category1ViewController>(
        registry, "QuonAbout_MerchantLayout1Category1ViewController");
    // The first category level opens this page by the same literal in its chooseRecord.
    screens::registerScreen<QuonAbout_MerchantLayout1Category2ViewController>(
        registry, "QuonAbout_MerchantLayout1Category2ViewController");
    screens::registerScreen<QuonAbout_MerchantLayout1SearchViewController>(
        registry, "QuonAbout_MerchantLayout1SearchViewController");
    screens::registerScreen<QuonAbout_MerchantLayout1DetailViewController>(
        registry, "QuonAbout_MerchantLayout1DetailViewController");
    screens::registerScreen<QuonAbout_MerchantLayout1GalleryViewController>(
        registry, "QuonAbout_MerchantLayout1GalleryViewController");
    screens::registerScreen<About_TeamLayout1ViewController>(registry, "About_TeamLayout1ViewController");
}

// The team row is not registered, since its own screen constructs it directly.
void registerMerchantCells(screens::CellRegistry& registry) {
    using namespace merchant;
    // The registry gets a maker, not a cell, so each call yields a new row with its own views.
    registry.registerClass("QuonAbout_MerchantLayout1Cell",
                           [] { return std::make_shared<QuonAbout_MerchantLayout1Cell>(); });
    // The name equals kPickerCellClass, which MerchantPickerScreen passes to
    // createCellOrPlaceholder for its rows.
    registry.registerClass("QuonAbout_MerchantLayout1CommonCell",
                           [] { return std::make_shared<QuonAbout_MerchantLayout1CommonCell>(); });
}

}  // namespace vorn
