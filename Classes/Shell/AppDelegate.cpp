#include "Classes/Shell/AppDelegate.h"

#include "Classes/Shell/AllScreens.h"

namespace vorn {

// Every screen is there before start-up reads the project description.
AppDelegate::AppDelegate() {
    registerAllScreens(context_.context().screenRegistry());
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
