/*
 * Fills the registries that turn a class name into a new screen or cell. The names are plain
 * strings that must match what the openers pass, such as kCommentList and kReportScreen, and the
 * compiler does not check them: a renamed class or a mistyped entry shows up only when something
 * tries to open it. Both functions have to run before the first lookup of their names.
 */
#include "Classes/Modules/Information/InformationScreens.h"

#include "Classes/Modules/Information/CommentListScreen.h"
#include "Classes/Modules/Information/InformationArticleCell.h"
#include "Classes/Modules/Information/Photo_Info_Tab_Level2Layout2DetailViewController.h"
#include "Classes/Modules/Information/Photo_Info_Tab_Level2Layout2ViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout2ViewController.h"
#include "Classes/Screens/ScreenFactory.h"

namespace vorn {
void registerInformationScreens(platform::ScreenRegistry& registry) {
    using namespace information;
    // The lambda runs when the registry calls it, not at registration, so no screen is built here
    // and each call makes a separate object.
    registry.registerClass("QuonPhoto_H_Info_Tab_Level2Layout1ViewController", [] {
        return std::make_shared<QuonPhoto_H_Info_Tab_Level2Layout1ViewController>();
    });
    registry.registerClass("QuonPhoto_H_Info_Tab_Level2Layout2ViewController", [] {
        return std::make_shared<QuonPhoto_H_Info_Tab_Level2Layout2ViewController>();
    });
    registry.registerClass("Photo_Info_Tab_Level2Layout2ViewController",
                           [] { return std::make_shared<Photo_Info_Tab_Level2Layout2ViewController>(); });
    screens::registerScreen<QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController>(
        registry, "QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController");
    screens::registerScreen<QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController>(
        registry, "QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController");
    // This string equals kCommentList, the name the module uses for an article's comments; change
    // the two together.
    screens::registerScreen<QuonPhoto_H_Info_Tab_Level2Layout1DiscussListViewController>(
        registry, "QuonPhoto_H_Info_Tab_Level2Layout1DiscussListViewController");
    // Also a CommentListScreen, but registered under a name of its own because a product's
    // comments use other request names and another storage key.
    screens::registerScreen<QuonProductListLayout1DetailDiscussListViewController>(
        registry, "QuonProductListLayout1DetailDiscussListViewController");
    screens::registerScreen<Photo_Info_Tab_Level2Layout2DetailViewController>(
        registry, "Photo_Info_Tab_Level2Layout2DetailViewController");
    // One report screen under the four names its openers use.
    screens::registerScreen<QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController>(
        registry, "QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController");
    screens::registerScreen<ReportViewController>(registry, "ReportViewController");
    screens::registerScreen<QuonforumLayout1ReportViewController>(registry,
                                                                  "QuonforumLayout1ReportViewController");
    screens::registerScreen<CircleLayout1ReportViewController>(registry, "CircleLayout1ReportViewController");
}

// Only the first form's row is registered here; the second form's row, with the date, cannot be
// looked up by name through this function.
void registerInformationCells(screens::CellRegistry& registry) {
    registry.registerClass("QuonPhoto_H_Info_Tab_Level2Layout2Cell", [] {
        // The namespace is spelled out because the using directive above is local to
        // registerInformationScreens.
        return std::make_shared<information::QuonPhoto_H_Info_Tab_Level2Layout2Cell>();
    });
}

}  // namespace vorn
