/*
 * Fills two registries with makers for the product module's classes, so that a screen or a list
 * row can be created from its class name alone. Both functions go through one helper, which stores
 * a maker and builds nothing itself; an instance comes into being when the maker is run.
 */
#include "Classes/Modules/Product/ProductScreens.h"

#include "Classes/Modules/Product/QuonAbout_MerchantLayout1DetailCell.h"
#include "Classes/Modules/Product/QuonAbout_MerchantLayout1ProductDetailViewController.h"
#include "Classes/Modules/Product/QuonProductLayout1FiltrateViewController.h"
#include "Classes/Modules/Product/QuonProductListLayout1Cell.h"
#include "Classes/Modules/Product/QuonProductListLayout1DetailViewController.h"
#include "Classes/Modules/Product/QuonProductListLayout1ViewController.h"
#include "Classes/Modules/Product/QuonProductSearchLayout1ViewController.h"

namespace vorn {
namespace {

// Works for either registry because it asks for no more than a registerClass taking a name and a
// maker. Each run of the maker returns a new default-constructed object, so Made needs a
// constructor without arguments.
template <typename Made, typename Registry>
void registerClass(Registry& registry, const char* className) {
    registry.registerClass(className, [] { return std::make_shared<Made>(); });
}

}  // namespace

void registerProductScreens(platform::ScreenRegistry& registry) {
    using namespace product;
    // The text has to match, letter for letter, the name by which the class is asked for, as the
    // compiler does not tie the two together.
    registerClass<QuonProductListLayout1ViewController>(registry, "QuonProductListLayout1ViewController");
    registerClass<QuonProductListLayout1DetailViewController>(registry,
                                                              "QuonProductListLayout1DetailViewController");
    registerClass<QuonProductSearchLayout1ViewController>(registry, "QuonProductSearchLayout1ViewController");
    registerClass<QuonProductLayout1FiltrateViewController>(registry,
                                                            "QuonProductLayout1FiltrateViewController");
    registerClass<QuonAbout_MerchantLayout1ProductDetailViewController>(
        registry, "QuonAbout_MerchantLayout1ProductDetailViewController");
}

void registerProductCells(screens::CellRegistry& registry) {
    using namespace product;
    registerClass<QuonProductListLayout1Cell>(registry, "QuonProductListLayout1Cell");
    registerClass<QuonAbout_MerchantLayout1DetailCell>(registry, "QuonAbout_MerchantLayout1DetailCell");
}

}  // namespace vorn
