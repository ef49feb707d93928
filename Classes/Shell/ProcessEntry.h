// The process entry: what the runtime calls to start the application. It points the environment at the
// application bundle and the data folder, installs a fresh application delegate (with the module
// screens registered) as the application's delegate and as the receiver of push notifications,
// launches it with the launch options, hands over a URL the application was opened with, and makes the
// application active. Everything after that happens on the main run loop, which the caller drives.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/ScreenRegistry.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

class AppDelegate;

inline constexpr const char* kLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
inline constexpr const char* kLaunchOptionsSourceApplicationKey =
    "UIApplicationLaunchOptionsSourceApplicationKey";

struct LaunchConfiguration {
    std::string bundleFolder;  // holds projectinfo.bundle, the property lists and Settings.plist
    std::string dataFolder;    // Documents, Caches, user defaults and keychain of this run
    // A launching push ("UIApplicationLaunchOptionsRemoteNotificationKey") or an opened URL; see the
    // helpers below. Empty for a plain start.
    platform::Dictionary launchOptions = platform::Dictionary::object();
    // Replaces the build's server host ("XVORNIAX_SERVERIP"), as an application builder would.
    std::optional<std::string> serverHost;
    // Registers the module screens the application can create by class name.
    std::function<void(platform::ScreenRegistry&)> registerScreens;
};

// Launch options of a start by a push notification, and of a start by an opened URL.
platform::Dictionary launchOptionsWithPush(const platform::Dictionary& payload);
platform::Dictionary launchOptionsWithURL(const std::string& url, const std::string& sourceApplication = {});

// Starts the application and answers its delegate.
std::shared_ptr<AppDelegate> startApplication(const LaunchConfiguration& configuration);

}  // namespace vorn
