#include "Classes/Modules/Information/InformationScreens.h"

#include "Classes/Modules/Information/Photo_Info_Tab_Level2Layout2ViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ViewController.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout2ViewController.h"

namespace vorn {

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
}

}  // namespace vorn
