/*
 * Puts the picture named by the loaded data's bar parameters behind the navigation bar; without
 * data or a navigation controller the bar stays as it is.
 */
#include "Classes/Shell/VornBase2ViewController.h"

#include "Classes/Shell/AppDelegate.h"
#include "Classes/Shell/SkinPictures.h"
#include "Platform/UI/NavigationController.h"

namespace vorn {

void VornBase2ViewController::initNavigationView() {
    const auto& data = AppDelegate::shared().dataInfo();
    platform::NavigationController* navigation = navigationController();
    if (!data || navigation == nullptr) {
        return;
    }
    navigation->navigationBar().setBackgroundImage(
        shell::bundleImage(textOrEmpty(data->getBarParams().navigationBackground), "homepage"));
}

}  // namespace vorn
