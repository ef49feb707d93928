/*
 * Turns a tap, a tab event or a notification into a screen pushed over the page's list. Chat and
 * message-centre events take the longest path: the tab id is looked up in the entries, the tab is
 * selected, and a delayed call goes through the same opening code as a direct request.
 * `currentSelectIndex_` ties these steps together: an event for the entry it records is ignored,
 * and returning to the list clears it. The traits given at construction switch single steps on or
 * off.
 */
#include "Classes/Shell/VornMoreViewController.h"

#include "Classes/Screens/EntryScreens.h"
#include "Classes/Screens/LoginGate.h"
#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Shell/HomeTemplates.h"
#include "Classes/Shell/PushRecordTabId.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn {
namespace {

constexpr const char* kDirectPerform = "direct:";

}  // namespace

// Observing starts here rather than in viewDidLoad, so an event can reach the page before its view
// is loaded.
VornMoreViewController::VornMoreViewController(const MoreLayoutTraits& traits) : traits_(traits) {
    if (traits_.observesClickTab) {
        moreObservations_.observe(screens::kClickTab,
                                  [this](const platform::Notification& note) { moreWillDisappear(note); });
    }
    moreObservations_.observe(
        screens::kMessageCenterWillBecomeActive,
        [this](const platform::Notification& note) { messageCenterWillBecomeActive(note); });
    moreObservations_.observe(
        screens::kOnlineChatWillBecomeActive,
        [this](const platform::Notification& note) { onlineChatWillBecomeActive(note); });
}

VornMoreViewController::~VornMoreViewController() {
    // The delayed opening captures a bare `this`, so one still pending must not outlive the page.
    platform::RunLoop::main().cancelPerforms(this);
}

void VornMoreViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    // `initView` is pure virtual here, so it can't be dispatched to a layout from the constructor.
    initView();
}

// Whenever the list comes back into view, a notification may open any entry again.
void VornMoreViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    currentSelectIndex_ = kNoSelection;
}

std::vector<IconPair> VornMoreViewController::moreMenuIcons() {
    const auto& data = AppDelegate::shared().dataInfo();
    // Without project data the list is empty, so a layout must cope with fewer icons than entries.
    if (!data) {
        return {};
    }
    const auto count = shell::homePageMenuCount(textOrEmpty(data->getHomePageLayout()));
    return data->getMoreMenuIcons(static_cast<std::int32_t>(count));
}

void VornMoreViewController::didSelectRow(std::int64_t position, bool animated) {
    // With three entries, 0 to 2 pass, while 3 and `kNoSelection` (-1) stop here.
    if (position < 0 || static_cast<std::size_t>(position) >= moreController_.size()) {
        platform::logFormat("More: no entry at %d", position);
        return;
    }
    const ControllerInfo& entry = moreController_[static_cast<std::size_t>(position)];
    // Asked before the screen is created, so a refused entry builds nothing.
    if (!screens::passLoginGate(platform::stringForKey(entry, "Controller"))) {
        return;
    }
    auto screen = screens::createEntryScreen(entry, containerViewController());
    platform::NavigationController* navigation = navigationController();
    if (!screen || navigation == nullptr) {
        return;
    }
    // Has to come before the push, which moves `screen` away.
    screen->setHidesBottomBarWhenPushed(screens::hidesBarWhenOpened(entry));
    navigation->pushViewController(std::move(screen), animated);
}

void VornMoreViewController::direct(std::int64_t position) {
    platform::NavigationController* navigation = navigationController();
    const platform::ViewController* before = navigation ? navigation->topViewController() : nullptr;
    didSelectRow(position, traits_.directAnimates);
    // `didSelectRow` reports no result, so a changed top screen is the sign that the entry opened;
    // a closed gate or a screen that couldn't be created leaves the stack as it was, and nothing
    // is announced.
    if (navigation != nullptr && navigation->topViewController() != before) {
        announceEntry(position, true);
    }
    if (traits_.directAnimates) {
        currentSelectIndex_ = position;
    }
}

// Any tab tap, this one's included, returns the page to its list.
void VornMoreViewController::moreWillDisappear(const platform::Notification& /*notification*/) {
    platform::NavigationController* navigation = navigationController();
    if (navigation == nullptr) {
        return;
    }
    if (traits_.clickTabShowsBar) {
        navigation->setNavigationBarHidden(false, false);
    }
    // One controller means the list itself is showing: there is nothing to pop, and the record
    // stays as it is.
    if (navigation->viewControllers().size() >= 2) {
        navigation->popToRootViewController(true);
        currentSelectIndex_ = kNoSelection;
    }
}

void VornMoreViewController::onlineChatWillBecomeActive(const platform::Notification& notification) {
    platform::logLine("== onlineChatWillBecomeActive ==");
    platform::logLine(platform::Dictionary(moreController_).dump());
    const auto* message = notification.objectAs<platform::Dictionary>();
    const auto position = message ? positionOfTab(platform::stringForKey(*message, "tabID")) : std::nullopt;
    // With entry 2 recorded, another event for entry 2 ends here, while one for entry 4 goes on.
    if (!position || *position == currentSelectIndex_) {
        return;
    }
    if (traits_.chatRecordsAtOnce) {
        currentSelectIndex_ = *position;
    }
    if (selectMoreTab()) {
        openLater(*position);
    }
}

void VornMoreViewController::messageCenterWillBecomeActive(const platform::Notification& notification) {
    platform::logLine("== messageCenterWillBecomeActive ==");
    platform::logLine(platform::Dictionary(moreController_).dump());
    const auto position = positionOfTab(shell::pushRecordTabId(notification));
    if (!position || *position == currentSelectIndex_) {
        return;
    }
    if (traits_.messageCenterRecordsAtOnce) {
        currentSelectIndex_ = *position;
    }
    selectMoreTab();
    // Unlike the chat reaction, the opening here depends on the trait alone, not on whether a tab
    // container was found.
    if (traits_.messageCenterOpensEntry) {
        openLater(*position);
    }
}

std::optional<std::int64_t> VornMoreViewController::positionOfTab(const std::string& tabId) const {
    // An empty id would otherwise match the first entry whose "TabId" reads as empty.
    if (tabId.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < moreController_.size(); ++i) {
        if (platform::stringForKey(moreController_[i], "TabId") == tabId) {
            return static_cast<std::int64_t>(i);
        }
    }
    return std::nullopt;
}

// `position` must be a valid entry: `openLater` passes one just looked up, and `direct` calls only
// after a push, which implies the range check passed.
void VornMoreViewController::announceEntry(std::int64_t position, bool opened) const {
    screens::announceBroughtForward({.tabTitle = title(),
                                     .entryTitle = platform::stringForKey(
                                         moreController_.at(static_cast<std::size_t>(position)), "Title"),
                                     .opened = opened});
}

bool VornMoreViewController::selectMoreTab() {
    // The cast gives null both for a missing container and for one that can't select tabs.
    auto* tabs = dynamic_cast<TabSelectingContainer*>(containerViewController().get());
    if (tabs == nullptr) {
        return false;
    }
    tabs->selectTabBarByIndex(shell::kMoreTabIndex);
    return true;
}

// Back to the list at once, then the entry a moment later, once the tab has come forward.
void VornMoreViewController::openLater(std::int64_t position) {
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->popToRootViewController(false);
    }
    announceEntry(position, false);
    // Only the position is captured, so the entry is looked up again, range check included, in the
    // list as it stands when the delay ends.
    platform::RunLoop::main().performAfter(this, kDirectPerform, kDirectDelay,
                                           [this, position] { direct(position); });
}

}  // namespace vorn
