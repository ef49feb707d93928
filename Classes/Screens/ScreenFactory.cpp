/*
 * Creates screens through the shared context's registry and stamps each with its class name, so it
 * can be matched by that name later.
 */
#include "Classes/Screens/ScreenFactory.h"

#include "Classes/Screens/ScreenContext.h"

namespace vorn::screens {

std::shared_ptr<platform::ViewController> createScreen(std::string_view className) {
    auto screen = ScreenContext::shared().screenRegistry().create(className);
    // An unregistered name yields null, which the cast passes through, so null is returned
    // unstamped.
    if (auto* named = dynamic_cast<ClassNamedScreen*>(screen.get())) {
        named->setScreenClassName(std::string(className));
    }
    return screen;
}

bool isScreenOfClass(const platform::ViewController* screen, std::string_view className) {
    const auto* named = dynamic_cast<const ClassNamedScreen*>(screen);
    return named != nullptr && !className.empty() && named->screenClassName() == className;
}

}  // namespace vorn::screens
