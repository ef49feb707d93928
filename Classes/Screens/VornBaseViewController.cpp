/*
 * Gives screens a common course of loading and appearing, and passes their calls on to the
 * navigation stack, the container and the request engine. loadView makes the root view;
 * viewDidLoad then fills in the background, bar, title and tab id, makes the panel and toast and
 * starts observing messages. The controller info and the home flag are read during that load, so
 * they must be set before it to count there. Stack and container are looked up at each call, and a
 * call meant for an absent one does nothing.
 */
#include "Classes/Screens/VornBaseViewController.h"

#include "Classes/Screens/NavigationBarSkin.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

namespace vorn {
namespace {

constexpr double kStatusBarHeight = 20;
constexpr double kTitleFadeSeconds = 0.2;

}  // namespace

VornBaseViewController::VornBaseViewController() = default;

VornBaseViewController::~VornBaseViewController() {
    // The observers capture a bare `this`, so they are stopped before any member is destroyed.
    removeNotificationObservers();
}

// A screen that asked for no bar keeps its content below the status bar; the full-screen picture
// screens hide the bar themselves and lay their own bars out under the status bar.
void VornBaseViewController::willShowNavigationBar(bool shows) {
    // Stored first, because applyNavigationBarFlag reads it. A screen not yet on a stack just
    // keeps the flag, and viewDidLoad applies it later.
    willShowNavigationBar_ = shows;
    setKeepsContentBelowStatusBar(!shows);
    applyNavigationBarFlag();
}

void VornBaseViewController::applyNavigationBarFlag() {
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(!willShowNavigationBar_);
    }
}

// The screen's own view: the main screen's size with a background picture view at the back.
void VornBaseViewController::loadView() {
    auto view = std::make_shared<platform::View>(platform::Screen::main().bounds());
    view->setBackgroundColor(platform::Color::white());
    // A picture view that was set beforehand, or is left from an earlier load, is used again with
    // the frame it has.
    if (!backgroundImageView_) {
        backgroundImageView_ = std::make_shared<platform::ImageView>(view->bounds());
    }
    view->addSubview(backgroundImageView_);
    setView(std::move(view));
}

void VornBaseViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    progressHUD_ = std::make_shared<platform::ProgressHud>(platform::Screen::main().bounds());
    if (backgroundImageView_) {
        backgroundImageView_->setImage(getBackground());
    }
    initNavigationBar();
    applyNavigationBarFlag();
    applyTitleAndTabId();
    // The panel outlives a reload of the view and is added to the new one below. One set by a
    // subclass before this point is kept as it is, without the text, touch and hiding set up here.
    if (!noDataView_) {
        noDataView_ = std::make_shared<VornNoDataView>(
            MultiLanguageManager::shareMultiLanguageManager().getStringByKey("NO_DATA_STRING"));
        noDataView_->setUserInteractionEnabled(false);
        noDataView_->hide();
    }
    view()->addSubview(noDataView_);
    initNotificationObservers();
    // The status methods use the toast without a check, so they may be called only once the view
    // has loaded.
    if (!statusView_) {
        statusView_ = std::make_shared<VornStatusView>();
    }
}

void VornBaseViewController::sendRequest(std::string_view action, platform::Dictionary params,
                                         VornJsonEngine::Completion onReply,
                                         VornJsonEngine::ErrorHandler onError) {
    // The engine gets a weak reference to the screen, so this argument does not keep a closed
    // screen alive while a reply is pending.
    VornJsonEngine::sharedEngine()->submitRequest(weak_from_this(), action, &params, std::move(onReply),
                                                  std::move(onError));
}

void VornBaseViewController::sendRequest(std::string_view action, platform::TextEntries params,
                                         VornJsonEngine::Completion onReply,
                                         VornJsonEngine::ErrorHandler onError) {
    VornJsonEngine::sharedEngine()->submitRequest(weak_from_this(), action, params, std::move(onReply),
                                                  std::move(onError));
}

void VornBaseViewController::applyTitleAndTabId() {
    // With no info, a title or tab id set by other means stays untouched.
    if (controllerInfo_.empty()) {
        return;
    }
    // A title set before loading wins over the entry's. When a logo picture is present the title
    // stays empty, so that the two are not shown together.
    if (title().empty()) {
        const bool showsLogo = logoImageView_ && logoImageView_->image();
        setTitle(showsLogo ? std::string() : platform::stringForKey(controllerInfo_, "Title"));
    }
    tabId_ = platform::stringForKey(controllerInfo_, "TabId");
}

// The home page shows its bar, or none, whenever it shows: a screen pushed over it may have changed
// the stack's bar.
void VornBaseViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (isHomePage_) {
        applyNavigationBarFlag();
    }
    tellContainerAboutStack();
    // Set at every appearance rather than once at load, so a screen that comes back into view puts
    // its own name in force again.
    screens::ScreenContext::shared().setCurrentSysTabName(
        platform::stringForKey(controllerInfo_, "sysTabName"));
}

// A container shows its logo over its root screen and a title over pushed screens.
void VornBaseViewController::tellContainerAboutStack() {
    const platform::NavigationController* navigation = navigationController();
    // No stack counts as depth 0, which shows the logo just as a root screen at depth 1 does. With
    // one screen pushed the depth is 2 and the title shows.
    const std::size_t depth = navigation ? navigation->viewControllers().size() : 0;
    auto* container = containerAnswering<TitleContainer>();
    // A screen that is its own container is left out, so it does not switch its own logo and title
    // here.
    if (container == nullptr || container == this) {
        return;
    }
    container->willShowTitle(depth > 1);
    if (depth > 1) {
        // A depth above 1 is possible only with a stack, so navigation is not null here.
        container->setNavigationBarTitle(navigation->title());
    }
}

platform::ImagePtr VornBaseViewController::getLogo() const {
    return screens::logo();
}

double VornBaseViewController::getViewFrameHeight() {
    // A main screen 568 high gives 548, whatever the size of this screen's own view.
    return platform::Screen::main().bounds().height() - kStatusBarHeight;
}

double VornBaseViewController::getViewFrameWidth() {
    return view()->frame().width();
}

double VornBaseViewController::getTopMargin() {
    return screens::templateTopMargin();
}

double VornBaseViewController::getBottomMargin() {
    return screens::templateBottomMargin();
}

double VornBaseViewController::getSpecielBottomMargin() {
    return screens::specialBottomMargin();
}

platform::ImagePtr VornBaseViewController::getBackground() const {
    // The id comes from the controller info and not from tabId_, because viewDidLoad asks for the
    // background before applyTitleAndTabId fills that field. A later setTabId therefore does not
    // change the background.
    return isHomePage_ ? screens::homePageBackground()
                       : screens::tabBackground(platform::stringForKey(controllerInfo_, "TabId"));
}

platform::ImagePtr VornBaseViewController::getNavigationBackground() {
    return screens::navigationBackground();
}

platform::ImagePtr VornBaseViewController::getMenuBackground() {
    return screens::menuBackground();
}

void VornBaseViewController::initNavigationBar() {
    if (platform::NavigationController* navigation = navigationController()) {
        screens::setNavigationBarBackground(navigation->navigationBar(), getNavigationBackground());
    }
}

void VornBaseViewController::willShowTitle(bool showTitle) {
    // The block captures showTitle by reference, so it has to run before animate returns. Logo and
    // label are each optional; a missing one is skipped.
    platform::Animation::animate(platform::Duration(kTitleFadeSeconds), [&] {
        if (titleLabel_) {
            titleLabel_->setAlpha(showTitle ? 1 : 0);
        }
        if (logoImageView_) {
            logoImageView_->setAlpha(showTitle ? 0 : 1);
        }
    });
}

void VornBaseViewController::setNavigationBarTitle(const std::string& title) {
    if (titleLabel_) {
        titleLabel_->setText(title);
    }
}

void VornBaseViewController::showNoDataView(bool show) {
    if (!show) {
        // The panel is made in viewDidLoad unless one was set earlier, so this method needs one of
        // the two to have happened.
        noDataView_->hide();
        return;
    }
    noDataView_->showInMain();
    // Views added after viewDidLoad lie above the panel and would cover it without this.
    view()->bringSubviewToFront(*noDataView_);
}

void VornBaseViewController::showTabBar(bool show) {
    if (auto* container = containerAnswering<TabBarHidingContainer>()) {
        // The container is asked to hide, hence the negation: show true passes false. A container
        // that is gone or is of another kind is passed over silently.
        container->hideTabBar(!show);
    }
}

void VornBaseViewController::showCustomTabBar(bool show) {
    if (auto* container = containerAnswering<TabBarHidingContainer>()) {
        container->hideCustomTabBar(!show);
    }
}

void VornBaseViewController::showTabBarWithAnimation(bool show) {
    if (auto* container = containerAnswering<TabBarHidingContainer>()) {
        container->hideTabBarWithoutAnimation(!show);
    }
}

void VornBaseViewController::popController() {
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->popViewController(true);
    }
}

void VornBaseViewController::popToRootController(bool animated) {
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->popToRootViewController(animated);
    }
}

void VornBaseViewController::dismissController() {
    dismissViewController(true);
}

void VornBaseViewController::showWithStatus(const std::string& status) {
    statusView_->showWithStatus(status);
}

void VornBaseViewController::showWithStatusWithTimeInterval(const std::string& status, double seconds) {
    statusView_->showWithStatus(status, seconds);
}

void VornBaseViewController::dismissStatusView() {
    statusView_->dismiss();
}

void VornBaseViewController::initNotificationObservers() {
    // Observed once, however often the screen's view is loaded again.
    removeNotificationObservers();
    observations_.observe(
        screens::kReceiveOneToOneChatMessage,
        [this](const platform::Notification& notification) { didReceiveXMPPMessage(notification); });
    observations_.observe(screens::kReceivePushMessage, [this](const platform::Notification& notification) {
        didReceivePushMessage(notification);
    });
}

void VornBaseViewController::removeNotificationObservers() {
    observations_.stopObservingAll();
}

}  // namespace vorn
