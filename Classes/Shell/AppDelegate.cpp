#include "Classes/Shell/AppDelegate.h"

#include "Classes/Shell/ShellScreens.h"

namespace vorn {

// The shell's own pages are there before any module registers its screens.
AppDelegate::AppDelegate() {
    shell::registerShellScreens(screens_);
}

AppDelegate::~AppDelegate() = default;

AppDelegate& AppDelegate::shared() {
    platform::Application& application = platform::Application::shared();
    if (auto delegate = std::dynamic_pointer_cast<AppDelegate>(application.delegate())) {
        return *delegate;
    }
    application.setDelegate(std::make_shared<AppDelegate>());
    return static_cast<AppDelegate&>(*application.delegate());
}

}  // namespace vorn
