// The root container of the tab-bar template: the platform's tab-bar controller with its own bar hidden
// and the custom VornTabBar in its place, at the bottom (or at the top with gravity 1). It slides the
// bar away for screens that ask, and brings a chat tab to the front when a message for it arrives.
#pragma once

#include <memory>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Shell/VornTabBar.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/TabBarController.h"

namespace vorn {

class VornTabBarController : public platform::TabBarController,
                             public VornTabBarDelegate,
                             public TabBarHidingContainer,
                             public TabSelectingContainer,
                             public GravityReceiver,
                             public DisplayReceiver {
  public:
    static constexpr double kHideSeconds = 0.15;

    void viewDidLoad() override;

    const ControllerInfoList& tabControllersInfo() const { return tabControllersInfo_; }
    void setTabControllersInfo(const ControllerInfoList& entries);
    void setGravity(int gravity) override;
    int gravity() const { return gravity_; }
    void setDisplay() override;
    VornTabBar* customTabBar() const { return customTabBar_.get(); }
    platform::Rect originTabFrame() const { return originTabFrame_; }
    platform::Rect originViewFrame() const { return originViewFrame_; }

    // Brings a tab forward for a message that names it (its own, or the "More" page's for an entry of
    // its list), announcing it when it came forward (PushRoutingAnnouncement.h).
    void selectTabBarByIndex(int index) override;
    void selectedTabBarButtonAtIndex(int index) override;

    // True hides, false shows.
    void hideCustomTabBar(bool hide) override;
    void hideTabBar(bool hide) override;
    void hideTabBarWithoutAnimation(bool hide) override;

    // A push message for the message centre (object: the push-message record): brings its tab forward,
    // or else posts "MessageCenterWillBecomeActive" with the record for the "More" page. Nothing routes
    // a notification here; the push messages reach their screens directly.
    void messageCenterWillBecomeActive(const platform::Notification& notification);

    static double getTopMargin();

    // The container stays in portrait: it lets the interface turn only back to the device held upright.
    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override {
        return platform::InterfaceOrientationMask::Portrait;
    }

  protected:
    // A screen pushed with the bottom bar hidden (the chat module, "Link" screens) slides the custom bar
    // away, as `hideCustomTabBar` does; the bar comes back when its stack is back to the root.
    void bottomBarHiddenByScreens(bool hidden) override { hideCustomTabBar(hidden); }

  private:
    void showCustomTabBar();
    void initView();
    void onlineChatWillBecomeActive(const platform::Notification& notification);
    bool selectTabWithId(const std::string& tabId);
    platform::View* contentArea() const;
    void layoutContentArea();
    void slideBar(bool hide);

    ControllerInfoList tabControllersInfo_;
    std::shared_ptr<VornTabBar> customTabBar_;
    int gravity_ = 0;
    bool barSlidAway_ = false;  // by `hideCustomTabBar`; the content then takes the bar's band too
    platform::Rect originTabFrame_;
    platform::Rect originViewFrame_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn
