#include "Classes/Modules/Information/InformationScreens.h"

#include "Classes/Modules/Information/CommentListScreen.h"
#include "Classes/Modules/Information/Photo_Info_Tab_Level2Layout2DetailViewController.h"
#include "Classes/Modules/Information/Photo_Info_Tab_Level2Layout2ViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout2ViewController.h"

namespace vorn {
namespace {

template <typename Screen>
void registerScreen(platform::ScreenRegistry& registry, const char* className) {
    registry.registerClass(className, [] { return std::make_shared<Screen>(); });
}

}  // namespace

void registerInformationScreens(platform::ScreenRegistry& registry) {
    using namespace information;
    registry.registerClass("QuonPhoto_H_Info_Tab_Level2Layout1ViewController", [] {
        return std::make_shared<QuonPhoto_H_Info_Tab_Level2Layout1ViewController>();
    });
    registry.registerClass("QuonPhoto_H_Info_Tab_Level2Layout2ViewController", [] {
        return std::make_shared<QuonPhoto_H_Info_Tab_Level2Layout2ViewController>();
    });
    registry.registerClass("Photo_Info_Tab_Level2Layout2ViewController",
                           [] { return std::make_shared<Photo_Info_Tab_Level2Layout2ViewController>(); });
    registerScreen<QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController>(
        registry, "QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController");
    registerScreen<QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController>(
        registry, "QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController");
    registerScreen<QuonPhoto_H_Info_Tab_Level2Layout1DiscussListViewController>(
        registry, "QuonPhoto_H_Info_Tab_Level2Layout1DiscussListViewController");
    registerScreen<QuonProductListLayout1DetailDiscussListViewController>(
        registry, "QuonProductListLayout1DetailDiscussListViewController");
    registerScreen<Photo_Info_Tab_Level2Layout2DetailViewController>(
        registry, "Photo_Info_Tab_Level2Layout2DetailViewController");
    // One report screen under the four names its openers use.
    registerScreen<QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController>(
        registry, "QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController");
    registerScreen<ReportViewController>(registry, "ReportViewController");
    registerScreen<QuonforumLayout1ReportViewController>(registry, "QuonforumLayout1ReportViewController");
    registerScreen<CircleLayout1ReportViewController>(registry, "CircleLayout1ReportViewController");
}

}  // namespace vorn
