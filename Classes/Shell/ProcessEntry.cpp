/*
 * Builds launch options and brings the application up from a configuration. startApplication
 * prepares the folders first, then the delegate, then launches, and last hands over an opened URL.
 * The order counts: folder lookups need the configured environment, and the delegate needs its
 * host and screens before the launch reaches it.
 */
#include "Classes/Shell/ProcessEntry.h"

#include "Classes/Screens/PictureUpload.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Vornia_Foundation/Storage/PushMessageTable.h"
#include "Platform/Device/LocationServices.h"
#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UI/Application.h"

namespace vorn {

using platform::Dictionary;

Dictionary launchOptionsWithPush(const Dictionary& payload) {
    Dictionary options = Dictionary::object();
    options[std::string(PushMessageTable::kLaunchOptionsRemoteNotificationKey)] = payload;
    return options;
}

Dictionary launchOptionsWithURL(const std::string& url, const std::string& sourceApplication) {
    Dictionary options = {{kLaunchOptionsURLKey, url}};
    // With no source application the key is left out rather than set to an empty text.
    if (!sourceApplication.empty()) {
        options[kLaunchOptionsSourceApplicationKey] = sourceApplication;
    }
    return options;
}

std::shared_ptr<AppDelegate> startApplication(const LaunchConfiguration& configuration) {
    platform::Environment::configure(configuration.bundleFolder, configuration.dataFolder);
    platform::prepareDataFolder(configuration.dataFolder);
    screens::removeLeftoverUploadCopies();
    // The device remembers, with the application's data, what the user decided about the location.
    platform::LocationServices::shared().rememberDecisionsIn(
        platform::FileManager::defaultManager().libraryDirectory() + "/Preferences/" +
        std::string(platform::kLocationDecisionsFile));

    auto delegate = std::make_shared<AppDelegate>();
    delegate->setServerHostOverride(configuration.serverHost);
    if (configuration.registerScreens) {
        configuration.registerScreens(delegate->screenRegistry());
    }
    platform::Application& application = platform::Application::shared();
    application.setDelegate(delegate);
    // The delegate listens before the launch, so a token or payload that arrives during it finds a
    // receiver.
    delegate->receiveRemoteNotifications();

    const Dictionary& options = configuration.launchOptions;
    application.launch(options.is_object() ? options : Dictionary::object());
    // A URL reaches the application twice: within the launch options and, after the launch, as an
    // open call. A plain or push start has none and skips this.
    const std::string url = platform::stringForKey(options, kLaunchOptionsURLKey);
    if (!url.empty()) {
        application.handleOpenURL(url, platform::stringForKey(options, kLaunchOptionsSourceApplicationKey));
    }
    return delegate;
}

}  // namespace vorn
