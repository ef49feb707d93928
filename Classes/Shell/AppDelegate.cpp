/*
 * Builds the delegate with its registries filled, and finds or installs it on the shared
 * application.
 */
#include "Classes/Shell/AppDelegate.h"

#include "Classes/Shell/AllScreens.h"
#include "Platform/UI/Window.h"

namespace vorn {

// Every screen is there before start-up reads the project description.
AppDelegate::AppDelegate()
    : pushRouting_(std::make_unique<shell::PushRouting>(
          context_.context(), [this] { return window() ? window()->rootViewController() : nullptr; })) {
    // The registries belong to context_, a member built before this body runs.
    registerAllScreens(context_.context().screenRegistry());
    registerAllCells(context_.context().cellRegistry());
}

AppDelegate::~AppDelegate() = default;

AppDelegate& AppDelegate::shared() {
    platform::Application& application = platform::Application::shared();
    // A delegate of another type fails the cast and is replaced below, like a missing one.
    if (auto delegate = std::dynamic_pointer_cast<AppDelegate>(application.delegate())) {
        return *delegate;
    }
    application.setDelegate(std::make_shared<AppDelegate>());
    return static_cast<AppDelegate&>(*application.delegate());
}

}  // namespace vorn
