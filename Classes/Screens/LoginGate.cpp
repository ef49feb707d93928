/*
 * Decides by class-name prefix whether an entry needs a login and, if so, whether the session
 * already has one. Without one it builds the login screen through the screen factory, sets it up
 * and presents it over the key window's root screen. All setup comes before presentation, so the
 * screen appears with its mode, title and tab information in place.
 */
#include "Classes/Screens/LoginGate.h"

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"

namespace vorn::screens {
namespace {

constexpr int kLoginPromptMode = 1;

}  // namespace

bool needsMember(std::string_view controllerClass) {
    return controllerClass.starts_with("Circle") || controllerClass.starts_with("WJMarketModuleOrder");
}

bool passLoginGate(std::string_view controllerClass) {
    // The prefix is tested first, so the session is asked only for member screens: "CircleList"
    // consults it, "NewsList" passes at once.
    if (!needsMember(controllerClass) || VornSessionCenter::defaultCenter().isLogin()) {
        return true;
    }
    presentLoginScreen();
    return false;
}

bool presentLoginScreen() {
    const auto& window = platform::Application::shared().keyWindow();
    platform::ViewController* presenter = window ? window->rootViewController().get() : nullptr;
    auto screen = createScreen("MemberLayout1ViewController");
    if (!screen || presenter == nullptr) {
        return false;
    }
    // A screen without this interface is still presented, only without the mode.
    if (auto* receiver = dynamic_cast<PresentModelReceiver*>(screen.get())) {
        receiver->setPresentModel(kLoginPromptMode);
    }
    if (const auto& data = ScreenContext::shared().dataInfo()) {
        screen->setTitle(textOrEmpty(data->getFirstTabTitleByTabName("Member")));
        if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(screen.get())) {
            receiver->setControllerInfo(
                data->getFirstTabInfoByTabNameOrTag("Member").value_or(ControllerInfo::object()));
        }
    }
    presenter->presentViewController(
        std::make_shared<VornUIPresentNavigationViewController>(std::move(screen)), true);
    return true;
}

}  // namespace vorn::screens
