/*
 * Shows the share menu for one item and turns the button pressed into a call on a sharer. `show`
 * and `authorize` both store the item and build the sheet through `showMenu`; only `show` also
 * listens for push messages. A press comes back to `clickedButtonAtIndex`, which matches the index
 * to the configured entries, takes the sharer from the shelf and schedules the share. The order of
 * the titles and the meaning of the indexes must therefore change together.
 */
#include "Library/RShareKit/RSharerActionSheet.h"

#include "Library/RShareKit/ShareKitNotifications.h"
#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::sharekit {
namespace {

constexpr const char* kMenuTitle = "分享";
constexpr const char* kLogoutTitle = "注销服务";
constexpr const char* kCancelTitle = "取消";

std::weak_ptr<platform::ViewController> weakScreen(platform::ViewController* controller) {
    // A null controller gives an empty weak pointer, since `weak_from_this` may not be called
    // through null.
    return controller != nullptr ? controller->weak_from_this() : std::weak_ptr<platform::ViewController>();
}

}  // namespace

RSharerActionSheet& RSharerActionSheet::defaultActionSheet() {
    return platform::instanceForEnvironment<RSharerActionSheet>();
}

RSharerActionSheet::~RSharerActionSheet() {
    // The delayed share and the sheet both hold a raw pointer to this menu, so both links are cut
    // before it goes.
    platform::RunLoop::main().cancelPerforms(this);
    if (actionSheet_) {
        actionSheet_->setDelegate(nullptr);
    }
}

void RSharerActionSheet::show(const RShareItem& item, platform::ViewController* controller) {
    // One observation however often the menu shows; closing the menu ends it.
    if (!observingPushes_) {
        observations_.observe(kReceivePushMessage,
                              [this](const platform::Notification&) { cancelActionSheet(); });
        observingPushes_ = true;
    }
    showMenu(item, controller);
}

void RSharerActionSheet::authorize(const RShareItem& item, platform::ViewController* controller) {
    showMenu(item, controller);
}

void RSharerActionSheet::showMenu(const RShareItem& item, platform::ViewController* controller) {
    currentItem_ = item;
    currentController_ = weakScreen(controller);
    std::vector<std::string> titles;
    // With three services, indexes 0 to 2 are the services, 3 is the logout and 4 is the cancel
    // button.
    for (const SharerEntry& entry : sharersConfig()) {
        titles.push_back(entry.name);
    }
    titles.emplace_back(kLogoutTitle);
    titles.emplace_back(kCancelTitle);
    closeSheet();  // an earlier menu still up goes without a choice
    actionSheet_ = std::make_shared<platform::ActionSheet>(kMenuTitle, this, "", "", std::move(titles));
    actionSheet_->showInView(nullptr);
}

// The entries from the second on, read once.
const std::vector<SharerEntry>& RSharerActionSheet::sharersConfig() {
    // The optional tells "not read yet" from "read and found empty", so an empty configuration is
    // not read again.
    if (!sharersConfig_) {
        std::vector<SharerEntry> all = configuredSharers();
        // Fewer than two entries give an empty range, which also avoids stepping past the end of
        // an empty list. Three entries leave the second and third.
        sharersConfig_.emplace(all.size() < 2 ? all.end() : all.begin() + 1, all.end());
    }
    return *sharersConfig_;
}

void RSharerActionSheet::clickedButtonAtIndex(platform::ActionSheet& /*sheet*/, int index) {
    const std::vector<SharerEntry>& entries = sharersConfig();
    const int count = static_cast<int>(entries.size());
    if (index < 0 || index > count) {
        return;  // "取消"
    }
    if (index == count) {  // "注销服务": the next choice makes fresh sharers
        // Logging out comes first because clearing the shelf drops its hold on the sharers.
        sharers_.forEach([](RSharer& sharer) { sharer.logout(); });
        sharers_.clear();
        return;
    }
    const std::shared_ptr<RSharer> sharer =
        sharers_.sharerOfType(entries[static_cast<std::size_t>(index)].type);
    // A type for which the shelf gives no sharer ends the choice without an alert.
    if (!sharer) {
        return;
    }
    // The texts and picture are passed at the moment of choice; the parameters are read from
    // `currentItem_` when the lambda is called.
    shareAfterDelay(this, sharer, currentItem_.shareTitle, currentItem_.shareBody, currentItem_.shareImage,
                    [this] { return currentItem_.shareParams; });
}

void RSharerActionSheet::share(RSharer& sharer) {
    sharer.share(currentItem_.shareParams);
}

void RSharerActionSheet::closeSheet() {
    if (actionSheet_) {
        actionSheet_->setDelegate(nullptr);  // closed by the program: no choice is reported
        if (actionSheet_->isVisible()) {
            // Index 0 is also a real button, so the delegate has to be cleared before this call.
            actionSheet_->dismissWithClickedButtonIndex(0, false);
        }
    }
}

void RSharerActionSheet::cancelActionSheet() {
    closeSheet();
    observations_.stopObserving(kReceivePushMessage);
    // Resetting the flag lets the next `show` start listening again.
    observingPushes_ = false;
}

}  // namespace vorn::sharekit
