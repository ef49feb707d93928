// Opening a screen by class name from another screen: created through the registry (a placeholder while
// no module registered the class), handed what it answers of the record, the controller-info dictionary
// and the title, and pushed, animated, on the opener's navigation stack.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"
#include "Platform/UI/ViewController.h"

namespace vorn::screens {

struct ScreenHandOver {
    std::optional<platform::Dictionary> dataInfo;
    std::optional<ControllerInfo> controllerInfo;
    std::optional<std::string> title;
    // Anything else the screen is told before it shows.
    std::function<void(platform::ViewController& screen)> prepare;
};

// The screen pushed; none when the opener is on no navigation stack.
std::shared_ptr<platform::ViewController> pushScreen(platform::ViewController& opener,
                                                     std::string_view className,
                                                     const ScreenHandOver& handOver);

// Pops the opener's navigation stack back to its first screen (from the bottom) made under `className`,
// animated; false, and nothing popped, when the stack holds none.
bool popBackTo(platform::ViewController& opener, std::string_view className);

// The back button a screen lays out itself (over a hidden navigation bar): pops the screen, animated;
// on the first screen of the side drawer's centre, which has nowhere to go back to, it opens the drawer's
// menu, as the drawer's menu button would.
void goBackFrom(platform::ViewController& screen);

// The share kit's menu over the application window, for the item `sharer` shares.
void presentShareMenu(platform::ViewController& sharer, const ShareItem& item);

}  // namespace vorn::screens
