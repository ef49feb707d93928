/*
 * Creates the screen an entry describes and hands it its context. What a screen receives depends
 * on the interfaces it implements, found by dynamic_cast, so a screen without them, placeholders
 * included, can pass through the same steps unharmed.
 */
#include "Classes/Screens/EntryScreens.h"

#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ScreenOperations.h"

namespace vorn::screens {

void sendControllerInfo(platform::ViewController& screen, const ControllerInfo& info) {
    if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(&screen)) {
        receiver->setControllerInfo(info);
    }
}

void sendContainer(platform::ViewController& screen,
                   const std::shared_ptr<platform::ViewController>& container) {
    if (auto* receiver = dynamic_cast<ContainerReceiver*>(&screen)) {
        receiver->setContainer(container);
    }
}

std::shared_ptr<platform::ViewController> createEntryScreen(
    const ControllerInfo& entry, const std::shared_ptr<platform::ViewController>& container) {
    // An entry naming a screen this application lacks, or none, opens a placeholder that says so.
    auto screen = createEntryScreenOrPlaceholder(entry);
    // The entry is delivered before the container, so a screen's setContainer can already rely on
    // its controller info.
    sendControllerInfo(*screen, entry);
    sendContainer(*screen, container);
    return screen;
}

// Either condition is enough; both comparisons are case-sensitive, and "Link" must stand at the
// very start of the class name.
bool hidesBarWhenOpened(const ControllerInfo& entry) {
    return platform::stringForKey(entry, "sysTabName") == "Online-Chat" ||
           platform::stringForKey(entry, "Controller").starts_with("Link");
}

// Call it once the delegate is set and the root is on the stack; with either lacking it does
// nothing. The final false reports a change without animation.
void announceRootScreen(platform::NavigationController& navigation) {
    platform::ViewController* root = navigation.topViewController();
    if (navigation.delegate() != nullptr && root != nullptr) {
        navigation.delegate()->willShowViewController(navigation, *root, false);
    }
}

}  // namespace vorn::screens
