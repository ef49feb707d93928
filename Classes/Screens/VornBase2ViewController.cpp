/*
 * Puts the picture named in the bar parameters behind the navigation bar of the stack the screen
 * is on.
 */
#include "Classes/Screens/VornBase2ViewController.h"

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/SkinPictures.h"
#include "Platform/UI/NavigationController.h"

namespace vorn {

void VornBase2ViewController::initNavigationView() {
    const auto& data = screens::ScreenContext::shared().dataInfo();
    platform::NavigationController* navigation = navigationController();
    // Without the data there is no picture name, and without a stack no bar, so nothing changes.
    if (!data || navigation == nullptr) {
        return;
    }
    navigation->navigationBar().setBackgroundImage(
        screens::bundleImage(textOrEmpty(data->getBarParams().navigationBackground), "homepage"));
}

}  // namespace vorn
