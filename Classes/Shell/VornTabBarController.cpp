#include "Classes/Shell/VornTabBarController.h"

#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornMessage.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Device.h"

namespace vorn {
namespace {

constexpr int kGravityTop = 1;

BarParams currentBarParams() {
    const auto& data = AppDelegate::shared().dataInfo();
    return data ? data->getBarParams() : BarParams();
}

}  // namespace

void VornTabBarController::viewDidLoad() {
    TabBarController::viewDidLoad();
    showCustomTabBar();
    initView();
}

// The platform's bar stays in the tree, hidden; the custom bar stands directly above it.
void VornTabBarController::showCustomTabBar() {
    platform::View& container = *view();
    for (const auto& subview : container.subviews()) {
        if (dynamic_cast<platform::TabBar*>(subview.get()) == nullptr) {
            continue;
        }
        subview->setHidden(true);
        subview->setBackgroundColor(platform::Color::clear());
        customTabBar_ = std::make_shared<VornTabBar>(subview->frame(), this);
        customTabBar_->setClipsToBounds(false);
        customTabBar_->setTabBarController(this);
        customTabBar_->setTabBarDelegate(this);
        customTabBar_->setShowsHorizontalScrollIndicator(false);
        customTabBar_->setShowsVerticalScrollIndicator(false);
        container.insertSubviewAbove(customTabBar_, *subview);
        break;
    }
    setGravity(0);
}

void VornTabBarController::initView() {
    observations_.observe(
        screens::kReceiveOneToOneChatMessage,
        [this](const platform::Notification& notification) { onlineChatWillBecomeActive(notification); });
}

void VornTabBarController::setTabControllersInfo(const ControllerInfoList& entries) {
    tabControllersInfo_ = entries;
    view();  // the custom bar is made when the view loads
    if (customTabBar_) {
        customTabBar_->setTabControllersInfo(entries);
    }
}

void VornTabBarController::setDisplay() {
    view();  // the custom bar is made when the view loads
    if (customTabBar_) {
        customTabBar_->setDisplay();
    }
}

platform::View* VornTabBarController::contentArea() const {
    for (const auto& subview : loadedView()->subviews()) {
        if (dynamic_cast<platform::TabBar*>(subview.get()) == nullptr && subview != customTabBar_) {
            return subview.get();
        }
    }
    return nullptr;
}

void VornTabBarController::setGravity(int gravity) {
    gravity_ = gravity;
    if (!customTabBar_) {
        return;
    }
    const BarParams params = currentBarParams();
    const platform::Rect area = view()->frame();
    customTabBar_->setFrame(
        gravity == kGravityTop
            ? platform::Rect(0, params.contentViewYOffset, area.width(), params.tabBarHeight)
            : platform::Rect(0, area.height() - params.tabBarHeight, area.width(), params.tabBarHeight));
    layoutContentArea();
    originTabFrame_ = customTabBar_->frame();
    originViewFrame_ = view()->frame();
}

// The screens end where a bottom bar begins; a top bar lies over full-height screens, and so does a
// bottom bar slid away, so no empty band is left where it stood.
void VornTabBarController::layoutContentArea() {
    platform::View* content = contentArea();
    if (content == nullptr || !customTabBar_) {
        return;
    }
    const platform::Rect area = view()->frame();
    const bool fullHeight = gravity_ == kGravityTop || barSlidAway_;
    const double height = fullHeight ? area.height() : area.height() - customTabBar_->frame().height();
    content->setFrame({0, 0, area.width(), height});
}

void VornTabBarController::selectTabBarByIndex(int index) {
    if (!customTabBar_) {
        return;
    }
    const std::size_t before = selectedIndex();
    customTabBar_->tabBarSelected(index);
    // Told only when the tab came forward: it may have been in front already, or a login stood in the way.
    const auto position = static_cast<std::size_t>(index);
    if (selectedIndex() != before && selectedIndex() == position && position < tabControllersInfo_.size()) {
        screens::announceBroughtForward(
            {.tabTitle = platform::stringForKey(tabControllersInfo_[position], "Title")});
    }
}

void VornTabBarController::selectedTabBarButtonAtIndex(int index) {
    if (index < 0) {
        return;
    }
    setSelectedIndex(static_cast<std::size_t>(index));
    layoutContentArea();
}

// A message for a tab of the bar brings that tab forward; any other goes on to the "More" page. The
// chat store's first announcement carries no message and is left to the one that does.
void VornTabBarController::onlineChatWillBecomeActive(const platform::Notification& notification) {
    const auto* message = notification.objectAs<platform::Dictionary>();
    if (message == nullptr) {
        return;
    }
    platform::logLine("== onlineChatWillBecomeActive ==");
    platform::logLine(platform::Dictionary(tabControllersInfo_).dump());
    if (!selectTabWithId(platform::stringForKey(*message, "tabID"))) {
        platform::NotificationCenter::defaultCenter().post(screens::kOnlineChatWillBecomeActive, *message);
    }
}

// The same for a push message of the message centre: a record without a tab id matches no tab and goes
// on to the "More" page as it came.
void VornTabBarController::messageCenterWillBecomeActive(const platform::Notification& notification) {
    std::string tabId;
    if (const auto* message = notification.objectAs<VornPushMessage>()) {
        tabId = message->tabId.value_or(std::string());
    } else if (const auto* plain = notification.objectAs<VornMessage>()) {
        tabId = plain->tabId.value_or(std::string());
    }
    if (!selectTabWithId(tabId)) {
        platform::NotificationCenter::defaultCenter().post(screens::kMessageCenterWillBecomeActive,
                                                           notification.object);
    }
}

// Brings forward the first tab whose "TabId" is `tabId`; an empty id matches none.
bool VornTabBarController::selectTabWithId(const std::string& tabId) {
    if (tabId.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < tabControllersInfo_.size(); ++i) {
        if (platform::stringForKey(tabControllersInfo_[i], "TabId") == tabId) {
            selectTabBarByIndex(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void VornTabBarController::slideBar(bool hide) {
    const double lowered = screens::templateTabBarHeight();
    customTabBar_->setFrame(hide ? originTabFrame_.offsetBy(0, lowered) : originTabFrame_);
}

void VornTabBarController::hideCustomTabBar(bool hide) {
    if (!customTabBar_) {
        return;
    }
    barSlidAway_ = hide;
    platform::Animation::animate(platform::Duration(kHideSeconds), [&] {
        slideBar(hide);
        layoutContentArea();
    });
}

void VornTabBarController::hideTabBarWithoutAnimation(bool hide) {
    // Animated like the others, whatever its name says: screens rely on that.
    hideCustomTabBar(hide);
}

// The third way of hiding is the same slide: the container keeps its frame, so the screens take the bar's
// band while it is away and give it back when it shows, whichever way they asked.
void VornTabBarController::hideTabBar(bool hide) {
    hideCustomTabBar(hide);
}

bool VornTabBarController::shouldAutorotate() const {
    return platform::Device::currentDevice().orientation() == platform::DeviceOrientation::Portrait;
}

double VornTabBarController::getTopMargin() {
    return screens::templateTopMargin();
}

}  // namespace vorn
