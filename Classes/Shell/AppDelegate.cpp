#include "Classes/Shell/AppDelegate.h"

namespace vorn {

AppDelegate::AppDelegate() = default;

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
