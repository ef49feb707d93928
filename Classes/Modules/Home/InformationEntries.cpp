/*
 * Maps an entry's position in the server's category array to a label and to the screen a tap
 * pushes. The title and the tap apply the same bounds check and the same test for the last entry,
 * so for one array and index the label shown and the screen opened agree. The return to the root
 * is separate and works only on the page's navigation controller.
 */
#include "Classes/Modules/Home/InformationEntries.h"

#include "Classes/Screens/ScreenOpening.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::home {
namespace {

constexpr const char* kCategoryList = "QuonPhoto_H_Info_Tab_Level2Layout2ViewController";
constexpr const char* kAllCategories = "QuonPhoto_H_Info_Tab_Level2Layout1ViewController";
constexpr const char* kAllCategoriesTitle = "资讯";
constexpr const char* kMoreTitle = "更多";

// With 5 categories index 3 leads to the full list, so the fourth category has no entry of its
// own; with exactly 4, index 3 is an ordinary category.
bool leadsToAllCategories(const platform::Dictionary& informations, std::size_t index) {
    return index == kInformationEntries - 1 && informations.size() > kInformationEntries;
}

}  // namespace

std::optional<std::string> informationEntryTitle(const platform::Dictionary& informations,
                                                 std::size_t index) {
    if (!informations.is_array() || index >= informations.size() || index >= kInformationEntries) {
        return std::nullopt;
    }
    if (leadsToAllCategories(informations, index)) {
        return kMoreTitle;
    }
    return platform::stringForKey(informations[index], "itemName");
}

void openInformationEntry(platform::ViewController& opener, const platform::Dictionary& informations,
                          std::size_t index) {
    if (!informations.is_array() || index >= informations.size() || index >= kInformationEntries) {
        return;
    }
    if (leadsToAllCategories(informations, index)) {
        screens::pushScreen(opener, kAllCategories, {.title = kAllCategoriesTitle});
        return;
    }
    const platform::Dictionary& category = informations[index];
    if (!category.is_object() || category.empty()) {
        return;
    }
    screens::pushScreen(opener, kCategoryList,
                        {.dataInfo = category, .title = platform::stringForKey(category, "itemName")});
}

void returnHomeToRoot(platform::ViewController& page) {
    platform::NavigationController* navigation = page.navigationController();
    if (navigation == nullptr) {
        return;
    }
    // The bar is shown even when the page is already the root; only the pop needs a second
    // controller on the stack.
    navigation->setNavigationBarHidden(false);
    if (navigation->viewControllers().size() > 1) {
        navigation->popToRootViewController(true);
    }
}

}  // namespace vorn::home
