/*
 * Moves between screens on a navigation stack: pushes one created by class name, goes back one
 * step or back to a named class, and shows the share menu over a screen. Each move looks up the
 * navigation controller of the screen it is given and does nothing without one. A new screen
 * receives all its data before the push, so it is already configured when it appears.
 */
#include "Classes/Screens/ScreenOpening.h"

#include "Classes/Screens/EntryScreens.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Library/RShareKit/RSharerActionSheet.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/SideDrawerController.h"

namespace vorn::screens {

std::shared_ptr<platform::ViewController> pushScreen(platform::ViewController& opener,
                                                     std::string_view className,
                                                     const ScreenHandOver& handOver) {
    platform::NavigationController* navigation = opener.navigationController();
    if (navigation == nullptr) {
        return nullptr;
    }
    auto screen = createScreenOrPlaceholder(className, handOver.title.value_or(""));
    if (auto* receiver = dynamic_cast<DataInfoReceiver*>(screen.get()); receiver && handOver.dataInfo) {
        receiver->setDataInfo(*handOver.dataInfo);
    }
    if (handOver.controllerInfo) {
        sendControllerInfo(*screen, *handOver.controllerInfo);
    }
    // Set after the record and the controller info, so an explicit title replaces one set while
    // those were taken in.
    if (handOver.title) {
        screen->setTitle(*handOver.title);
    }
    // Runs last and can therefore override everything above; the test is needed because calling an
    // empty std::function throws.
    if (handOver.prepare) {
        handOver.prepare(*screen);
    }
    navigation->pushViewController(screen, true);
    return screen;
}

void goBackFrom(platform::ViewController& screen) {
    platform::NavigationController* navigation = screen.navigationController();
    if (navigation == nullptr) {
        return;
    }
    // A stack of one has nothing beneath to return to; if no drawer holds that stack either, the
    // call has no effect.
    if (navigation->viewControllers().size() < 2) {
        if (auto* drawer = platform::SideDrawerController::drawerOf(*navigation)) {
            drawer->openLeftDrawer(true);
        }
        return;
    }
    navigation->popViewController(true);
}

bool popBackTo(platform::ViewController& opener, std::string_view className) {
    platform::NavigationController* navigation = opener.navigationController();
    if (navigation == nullptr) {
        return false;
    }
    for (const auto& screen : navigation->viewControllers()) {
        // The opener is not skipped, so it can itself be the match when no screen below it has the
        // class.
        if (isScreenOfClass(screen.get(), className)) {
            const std::shared_ptr<platform::ViewController> target = screen;  // outlives the pop
            navigation->popToViewController(*target, true);
            return true;
        }
    }
    return false;
}

void presentShareMenu(platform::ViewController& sharer, const ShareItem& item) {
    sharekit::RSharerActionSheet::defaultActionSheet().show(
        sharekit::RShareItem::itemWith(item.title, item.body, item.image, item.params), &sharer);
}

}  // namespace vorn::screens
