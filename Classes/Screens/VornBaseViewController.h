// The base of every module screen, and of the shell's "More" pages and drawer menu. It takes the
// controller-info dictionary of the entry it was created for, the container it lives in and the flags
// of the home templates; at view load it puts on the project's skin and title, makes its no-data panel
// and status toast, and from then until it is destroyed it hears of chat and push messages.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Widgets/VornNoDataView.h"
#include "Classes/Widgets/VornStatusView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/ViewController.h"

namespace vorn {

class VornBaseViewController : public platform::ViewController,
                               public screens::ClassNamedScreen,
                               public ControllerInfoReceiver,
                               public ContainerReceiver,
                               public HomePageReceiver,
                               public TitleContainer {
  public:
    VornBaseViewController();
    ~VornBaseViewController() override;

    // --- What the shell hands a new screen ------------------------------------------------------------
    void setControllerInfo(const ControllerInfo& info) override { controllerInfo_ = info; }
    const ControllerInfo& controllerInfo() const { return controllerInfo_; }
    void setContainer(const std::shared_ptr<platform::ViewController>& container) override {
        container_ = container;
    }
    std::shared_ptr<platform::ViewController> containerViewController() const { return container_.lock(); }
    void setHomePage(bool homePage) override { isHomePage_ = homePage; }
    bool isHomePage() const { return isHomePage_; }
    // Also hides the navigation controller's bar exactly when `shows` is false.
    void willShowNavigationBar(bool shows) override;
    // The plain setter leaves the bar alone.
    void setWillShowNavigationBar(bool shows) { willShowNavigationBar_ = shows; }
    bool willShowNavigationBarFlag() const { return willShowNavigationBar_; }
    void setViewControllerPushType(int pushType) override {
        isNormalNavigationViewController_ = pushType == 1;
    }
    bool isNormalNavigationViewController() const { return isNormalNavigationViewController_; }
    void setCustomViewControllers(const ControllerInfoList& entries) override {
        customViewControllers_ = entries;
    }
    const ControllerInfoList& customViewControllers() const { return customViewControllers_; }

    const std::string& tabId() const { return tabId_; }
    void setTabId(std::string tabId) { tabId_ = std::move(tabId); }
    int isModal() const { return isModal_; }
    const std::string& sendDirectTabId() const { return sendDirectTabId_; }

    // --- Hooks of subclasses ------------------------------------------------------------------------------
    // A chat message arrived. The notification comes twice for one message, the first time without an
    // object, so an override must not depend on being called once.
    virtual void didReceiveXMPPMessage(const platform::Notification& /*notification*/) {}
    virtual void didReceivePushMessage(const platform::Notification& /*notification*/) {}
    virtual platform::ImagePtr getLogo() const;
    virtual void setSendDirectTabId(const std::string& tabId) { sendDirectTabId_ = tabId; }
    virtual void sendDirectly() {}
    // Whether `object` is a web link this screen opens itself; no screen does so far.
    virtual bool isLinkWeb(const platform::Dictionary& /*object*/) const { return false; }

    // --- Services for subclasses and containers --------------------------------------------------------
    static double getViewFrameHeight();
    double getViewFrameWidth();
    static double getTopMargin();
    static double getBottomMargin();
    static double getSpecielBottomMargin();
    platform::ImagePtr getBackground() const;
    static platform::ImagePtr getNavigationBackground();
    static platform::ImagePtr getMenuBackground();
    void initNavigationBar();
    // Cross-fades the logo and the title label: true shows the title.
    void willShowTitle(bool showTitle) override;
    void setNavigationBarTitle(const std::string& title) override;
    void showNoDataView(bool show);
    // Forwarded, negated, to a container that hides its tab bar.
    void showTabBar(bool show);
    void showCustomTabBar(bool show);
    void showTabBarWithAnimation(bool show);
    void popController();
    void popToRootController(bool animated);
    void dismissController();
    // Sends a server action through the shared request engine, tied to this screen: a reply or an error
    // that arrives after the screen is gone is dropped, never delivered to it.
    void sendRequest(std::string_view action, platform::Dictionary params, VornJsonEngine::Completion onReply,
                     VornJsonEngine::ErrorHandler onError);
    // The same with texts for parameters, written as a braced list: no dictionary is made for them.
    void sendRequest(std::string_view action, platform::TextEntries params,
                     VornJsonEngine::Completion onReply, VornJsonEngine::ErrorHandler onError);
    void showWithStatus(const std::string& status);
    void showWithStatusWithTimeInterval(const std::string& status, double seconds);
    void dismissStatusView();
    // Runs the screen's appearance again (`viewWillAppear` with animation), as if it had just come into view.
    void activeViewController() { viewWillAppear(true); }

    // --- Outlets (the screen's own view-building code connects them) ---------------------------------
    const std::shared_ptr<VornNoDataView>& noDataView() const { return noDataView_; }
    void setNoDataView(std::shared_ptr<VornNoDataView> view) { noDataView_ = std::move(view); }
    const std::shared_ptr<VornStatusView>& statusView() const { return statusView_; }
    const std::shared_ptr<platform::ImageView>& backgroundImageView() const { return backgroundImageView_; }
    void setBackgroundImageView(std::shared_ptr<platform::ImageView> view) {
        backgroundImageView_ = std::move(view);
    }
    const std::shared_ptr<platform::ImageView>& logoImageView() const { return logoImageView_; }
    void setLogoImageView(std::shared_ptr<platform::ImageView> view) { logoImageView_ = std::move(view); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    void setTitleLabel(std::shared_ptr<platform::Label> label) { titleLabel_ = std::move(label); }
    const std::shared_ptr<platform::Button>& backButtonItem() const { return backButtonItem_; }
    void setBackButtonItem(std::shared_ptr<platform::Button> button) { backButtonItem_ = std::move(button); }
    const std::shared_ptr<platform::ProgressHud>& progressHUD() const { return progressHUD_; }

    // --- Platform overrides -----------------------------------------------------------------------------
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override {
        return platform::InterfaceOrientationMask::Portrait;
    }
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return platform::InterfaceOrientation::Portrait;
    }

  protected:
    void initNotificationObservers();
    void removeNotificationObservers();

  private:
    void applyTitleAndTabId();
    void tellContainerAboutStack();
    // The stack's bar shows exactly when this screen asked for one.
    void applyNavigationBarFlag();
    template <typename Container>
    Container* containerAnswering() const {
        return dynamic_cast<Container*>(container_.lock().get());
    }

    std::shared_ptr<VornNoDataView> noDataView_;
    std::shared_ptr<VornStatusView> statusView_;
    std::string sendDirectTabId_;
    int isModal_ = 1;
    bool isNormalNavigationViewController_ = false;
    bool willShowNavigationBar_ = true;
    bool isHomePage_ = false;
    std::shared_ptr<platform::ImageView> backgroundImageView_;
    std::shared_ptr<platform::ProgressHud> progressHUD_;
    std::shared_ptr<platform::ImageView> logoImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> backButtonItem_;
    std::string tabId_;
    ControllerInfo controllerInfo_ = ControllerInfo::object();
    std::weak_ptr<platform::ViewController> container_;
    ControllerInfoList customViewControllers_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn
