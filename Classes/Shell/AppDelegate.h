// The root object of the shell and the one place that keeps what the whole run shares: the three
// configuration records, the window, the root container, the shared map view and the module name of the
// screen on display. Every part of the system reaches it as the shared application's delegate.
//
// Start-up fills the records once; tests fill them from a fixture description through the same setters,
// so nothing depends on a global start-up having run.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Shell/ChatStart.h"
#include "Classes/Shell/PictureFolderCheck.h"
#include "Classes/Shell/PushRouting.h"
#include "Classes/Shell/RootContainers.h"
#include "Classes/Shell/ShellRegistrations.h"
#include "Classes/Shell/StartPictureDecoding.h"
#include "Classes/Shell/StartupRequests.h"
#include "Classes/Shell/VornSplashView.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/ProjectInfo.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornMessage.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/ScreenRegistry.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"

namespace vorn {

namespace platform {
class LocationManager;
class SideDrawerController;
class View;
class ViewController;
class Window;
}  // namespace platform

class SystemLocationTracker;

class AppDelegate : public platform::ApplicationDelegate,
                    public VornLocationManagerDelegate,
                    public VornSplashViewDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
  public:
    AppDelegate();
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The shared application's delegate. When the application has no delegate of this kind yet, a fresh
    // one (with no records) is installed, so a caller always finds one.
    static AppDelegate& shared();

    // --- Shared records ----------------------------------------------------------------------------------
    // None until start-up has parsed the project description.
    // They live in the screens' context, which this delegate owns and installs for its lifetime.
    const std::shared_ptr<ProjectInfo>& projectInfo() const { return context_.context().projectInfo(); }
    void setProjectInfo(std::shared_ptr<ProjectInfo> info) {
        context_.context().setProjectInfo(std::move(info));
    }
    const std::shared_ptr<DataInfo>& dataInfo() const { return context_.context().dataInfo(); }
    void setDataInfo(std::shared_ptr<DataInfo> info) { context_.context().setDataInfo(std::move(info)); }
    // The payment credentials, from the bundle or fetched at start-up (spelled so by every caller).
    const std::shared_ptr<PasswordInfo>& passwodInfo() const { return context_.context().passwodInfo(); }
    void setPasswodInfo(std::shared_ptr<PasswordInfo> info) {
        context_.context().setPasswodInfo(std::move(info));
    }

    // --- Window and root containers ------------------------------------------------------------------
    // The containers own the window and the root; these hand the work to them.
    shell::RootContainers& rootContainers() { return rootContainers_; }
    const std::shared_ptr<platform::Window>& window() const { return rootContainers_.window(); }
    void setWindow(std::shared_ptr<platform::Window> window) { rootContainers_.setWindow(std::move(window)); }
    const std::shared_ptr<platform::ViewController>& homePageController() const {
        return rootContainers_.homePageController();
    }
    void setHomePageController(std::shared_ptr<platform::ViewController> controller) {
        rootContainers_.setHomePageController(std::move(controller));
    }
    const std::shared_ptr<platform::ViewController>& getHomePageController() const {
        return rootContainers_.homePageController();
    }
    const std::shared_ptr<platform::SideDrawerController>& drawerController() const {
        return rootContainers_.drawerController();
    }
    void setDrawerController(std::shared_ptr<platform::SideDrawerController> drawer) {
        rootContainers_.setDrawerController(std::move(drawer));
    }
    void loadingHomePageTemplate() { rootContainers_.loadingHomePageTemplate(); }
    ControllerInfoList loadTabBarViewControllers(const std::shared_ptr<platform::ViewController>& container,
                                                 std::int64_t templateType) {
        return rootContainers_.loadTabBarViewControllers(container, templateType);
    }
    void loadHomeViewControllers(platform::ViewController* screen,
                                 const std::shared_ptr<platform::ViewController>& container) {
        rootContainers_.loadHomeViewControllers(screen, container);
    }
    void loadMenuViewControllers(platform::ViewController* menu, const ControllerInfoList& entries,
                                 const std::shared_ptr<platform::ViewController>& container) {
        rootContainers_.loadMenuViewControllers(menu, entries, container);
    }
    void popNavigationController() { rootContainers_.popNavigationController(); }

    // --- Screens of every module -----------------------------------------------------------------------
    // Creates module screens by class name; each module registers its screens here at start.
    platform::ScreenRegistry& screenRegistry() { return context_.context().screenRegistry(); }
    // The module name of the screen that appeared last.
    const std::string& currentSysTabName() const { return context_.context().currentSysTabName(); }
    void setCurrentSysTabName(std::string name) { context_.context().setCurrentSysTabName(std::move(name)); }

    // --- Shared views and services ----------------------------------------------------------------------
    // The one map view of the map screens: the route screen creates it and clears it again.
    const std::shared_ptr<platform::View>& vornMapView() const { return vornMapView_; }
    void setVornMapView(std::shared_ptr<platform::View> view) { vornMapView_ = std::move(view); }
    const std::shared_ptr<VornSplashView>& splashView() const { return splashView_; }
    void setSplashView(std::shared_ptr<VornSplashView> view) { splashView_ = std::move(view); }
    const std::shared_ptr<platform::LocationManager>& locationManager() const { return locationManager_; }
    void setLocationManager(std::shared_ptr<platform::LocationManager> manager) {
        locationManager_ = std::move(manager);
    }
    bool hasEnteredMessageCenter() const { return hasEnteredMessageCenter_; }
    void setHasEnteredMessageCenter(bool entered) { hasEnteredMessageCenter_ = entered; }

    // --- Start-up sequence ----------------------------------------------------------------------------
    // The server host an application builder puts in place of the build's own ("XVORNIAX_SERVERIP");
    // set before launching. None keeps the build setting.
    void setServerHostOverride(std::optional<std::string> host) { serverHostOverride_ = std::move(host); }
    bool didFinishLaunching(platform::Application& application, const platform::Dictionary& options) override;
    // Reads the description, settles the hosts, creates the shared services and sends the start-up
    // requests; false when the project or data description is missing.
    bool initVorn();
    // Why the start could not read the project or data description; none once both are read.
    const std::optional<std::string>& unreadableDescription() const { return unreadableDescription_; }
    void initDatabase();
    void initWindow() { rootContainers_.initWindow(); }
    void initNeededNotifications() { startupRequests_->initNeededNotifications(); }
    void removeNeededNotifications() { startupRequests_->removeNeededNotifications(); }
    // The start picture and the splash.
    void showIfSupportSplashView();
    void loadSplashData();
    bool addAnimatedTransitions();
    // The start picture's file for this screen, when the description names one the bundle holds.
    std::optional<std::string> startPicturePath() const;
    void dismissAnimatedTransitions();
    void addLoadingStatus();
    void cleanupView(const std::shared_ptr<platform::View>& view);
    void filterCachedData(const platform::Dictionary& list);
    bool isLoadingSplashData() const { return isLoadingSplashData_; }
    static constexpr int kStartPictureTag = 4300;

    // --- Push notifications, activation and background ------------------------------------------------
    // The routing of pushes, which owns their state; these hand the work to it.
    shell::PushRouting& pushRouting() { return *pushRouting_; }
    void receiveRemoteNotifications() { pushRouting_->receiveRemoteNotifications(); }
    void registerRemotePushNotification(const platform::Dictionary& launchOptions) {
        pushRouting_->registerRemotePushNotification(launchOptions);
    }
    void toMessageCenterTab(const VornPushMessage& message) { pushRouting_->toMessageCenterTab(message); }
    void toOneToOneChat(const platform::Dictionary& payload) { pushRouting_->toOneToOneChat(payload); }
    void toFlexiForm(const platform::Dictionary& payload) { pushRouting_->toFlexiForm(payload); }
    void presentToMessageCenter() { pushRouting_->presentToMessageCenter(); }
    void solveMessageLauchingOption() { pushRouting_->solveMessageLauchingOption(); }
    void changePushStatus(int status) { pushRouting_->changePushStatus(status); }
    void changePushCount(int count) { pushRouting_->changePushCount(count); }
    int getPushCount() const { return pushRouting_->getPushCount(); }
    int pushStatus() const { return pushRouting_->pushStatus(); }
    void willResignActive(platform::Application& application) override;
    void didEnterBackground(platform::Application& application) override;
    void willEnterForeground(platform::Application& application) override;
    void didBecomeActive(platform::Application& application) override;
    void willTerminate(platform::Application& application) override;
    static constexpr int kPushPromptTag = shell::PushRouting::kPromptTag;

    // --- Start-up requests, chat start, location and opened URLs --------------------------------------
    // The start-up's server requests, which own what they fetch.
    shell::StartupRequests& startupRequests() { return *startupRequests_; }
    void initPassWordInfo() { startupRequests_->initPassWordInfo(); }
    void getXMPPWelcomeWords() { startupRequests_->getXMPPWelcomeWords(); }
    void checkAppVersion() { startupRequests_->checkAppVersion(); }
    void initFlexiFormData() { startupRequests_->initFlexiFormData(); }
    void sendLinkWebAction() { startupRequests_->sendLinkWebAction(); }
    void enterLinkWeb(const platform::Notification& /*notification*/) { sendLinkWebAction(); }
    const std::string& onlineChatWelcomeWords() const { return startupRequests_->onlineChatWelcomeWords(); }
    static constexpr int kVersionAlertTag = shell::StartupRequests::kVersionAlertTag;
    // The chat connection's start, which owns its retries and answers the chat server.
    shell::ChatStart& chatStart() { return *chatStart_; }
    void initXMPP() { chatStart_->start(); }
    void startLocation();
    static std::string decodeBase64(std::string_view text);
    // Opened URLs: the entry that names the opening application (the payment client hears it first)
    // and the older one without it. Both answer that the URL was handled.
    bool openURL(platform::Application& application, std::string_view url,
                 std::string_view sourceApplication) override;
    bool handleOpenURL(platform::Application& application, std::string_view url);
    bool isLogin() const;
    bool checkLogin();
    bool checkRegister() { return checkLogin(); }

  private:
    screens::ScopedScreenContext context_{std::make_shared<screens::ScreenContext>()};
    shell::RootContainers rootContainers_{context_.context()};
    std::shared_ptr<platform::View> vornMapView_;
    std::shared_ptr<VornSplashView> splashView_;
    std::shared_ptr<platform::LocationManager> locationManager_;
    bool hasEnteredMessageCenter_ = false;

    // --- Start-up, push and run-time duties -------------------------------------------------------------
    void configureServices(const std::string& serverHost);
    void showSplashReply(const platform::Dictionary& reply);
    void loadCachedSplashReply();

    std::optional<std::string> serverHostOverride_;
    std::optional<std::string> unreadableDescription_;
    platform::Dictionary splashDataSource_ = platform::Dictionary::array();
    bool isLoadingSplashData_ = false;
    platform::TimePoint splashRequestStart_{};
    bool becomeActiveFromBackground_ = false;
    std::shared_ptr<SystemLocationTracker> locationTracker_;
    shell::StartPictureDecoding startPicture_;
    shell::PictureFolderCheck pictureFolderCheck_;
    std::shared_ptr<shell::ChatStart> chatStart_ = std::make_shared<shell::ChatStart>(context_.context());
    std::unique_ptr<shell::PushRouting> pushRouting_;
    std::shared_ptr<shell::StartupRequests> startupRequests_ =
        std::make_shared<shell::StartupRequests>(context_.context());
    ShellRegistrations registrations_{this};  // last: undone first
};

}  // namespace vorn
