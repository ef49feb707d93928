// Opening a screen by class name from another screen: created through the registry (a placeholder while
// no module registered the class), handed what it answers of the record, the controller-info dictionary
// and the title, and pushed, animated, on the opener's navigation stack.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"
#include "Platform/UI/ViewController.h"

namespace vorn::screens {

struct ScreenHandOver {
    std::optional<platform::Dictionary> dataInfo;
    std::optional<ControllerInfo> controllerInfo;
    std::optional<std::string> title;
};

// The screen pushed; none when the opener is on no navigation stack.
std::shared_ptr<platform::ViewController> pushScreen(platform::ViewController& opener,
                                                     std::string_view className,
                                                     const ScreenHandOver& handOver);

}  // namespace vorn::screens
