// The root object of the shell and the one place that keeps what the whole run shares: the three
// configuration records, the window, the root container, the shared map view and the module name of the
// screen on display. Every part of the system reaches it as the shared application's delegate.
//
// Start-up fills the records once; tests fill them from a fixture description through the same setters,
// so nothing depends on a global start-up having run.
#pragma once

#include <memory>
#include <string>

#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/ProjectInfo.h"
#include "Platform/Foundation/ScreenRegistry.h"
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

class VornSplashView;

class AppDelegate : public platform::ApplicationDelegate, public platform::NavigationControllerDelegate {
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
    const std::shared_ptr<ProjectInfo>& projectInfo() const { return projectInfo_; }
    void setProjectInfo(std::shared_ptr<ProjectInfo> info) { projectInfo_ = std::move(info); }
    const std::shared_ptr<DataInfo>& dataInfo() const { return dataInfo_; }
    void setDataInfo(std::shared_ptr<DataInfo> info) { dataInfo_ = std::move(info); }
    // The payment credentials, from the bundle or fetched at start-up (spelled so by every caller).
    const std::shared_ptr<PasswordInfo>& passwodInfo() const { return passwodInfo_; }
    void setPasswodInfo(std::shared_ptr<PasswordInfo> info) { passwodInfo_ = std::move(info); }

    // --- Window and root containers ------------------------------------------------------------------
    const std::shared_ptr<platform::Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<platform::Window> window) { window_ = std::move(window); }
    // The root container or, with the side drawer, the centre navigation controller; the left menu
    // replaces it when it switches modules.
    const std::shared_ptr<platform::ViewController>& homePageController() const {
        return homePageController_;
    }
    void setHomePageController(std::shared_ptr<platform::ViewController> controller) {
        homePageController_ = std::move(controller);
    }
    const std::shared_ptr<platform::ViewController>& getHomePageController() const {
        return homePageController_;
    }
    const std::shared_ptr<platform::SideDrawerController>& drawerController() const {
        return drawerController_;
    }
    void setDrawerController(std::shared_ptr<platform::SideDrawerController> drawer) {
        drawerController_ = std::move(drawer);
    }

    // --- Screens of every module -----------------------------------------------------------------------
    // Creates module screens by class name; each module registers its screens here at start.
    platform::ScreenRegistry& screenRegistry() { return screens_; }
    // The module name of the screen that appeared last. Kept as a copy, so it stays valid after the
    // screen that named it is gone.
    const std::string& currentSysTabName() const { return currentSysTabName_; }
    void setCurrentSysTabName(std::string name) { currentSysTabName_ = std::move(name); }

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

  private:
    std::shared_ptr<ProjectInfo> projectInfo_;
    std::shared_ptr<DataInfo> dataInfo_;
    std::shared_ptr<PasswordInfo> passwodInfo_;
    std::shared_ptr<platform::Window> window_;
    std::shared_ptr<platform::ViewController> homePageController_;
    std::shared_ptr<platform::SideDrawerController> drawerController_;
    platform::ScreenRegistry screens_;
    std::string currentSysTabName_;
    std::shared_ptr<platform::View> vornMapView_;
    std::shared_ptr<VornSplashView> splashView_;
    std::shared_ptr<platform::LocationManager> locationManager_;
    bool hasEnteredMessageCenter_ = false;
};

}  // namespace vorn
