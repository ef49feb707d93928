// The share menu: an action sheet titled "分享" with a button per configured service (the configuration's
// entries from the second on), "注销服务", which logs out the sharers the menu made and forgets them, and
// "取消". A chosen service's sharer (kept per class for the run) is handed the item's texts and picture
// and, half a second later, asked to share. A push message closes an open menu without sharing.
#pragma once

#include <memory>
#include <vector>

#include "Library/RShareKit/RShareItem.h"
#include "Library/RShareKit/ShareConfig.h"
#include "Library/RShareKit/SharerShelf.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/ViewController.h"

namespace vorn::sharekit {

class RSharerActionSheet final : public platform::ActionSheetDelegate {
  public:
    // The one menu of the run.
    static RSharerActionSheet& defaultActionSheet();

    RSharerActionSheet() = default;
    ~RSharerActionSheet() override;
    RSharerActionSheet(const RSharerActionSheet&) = delete;
    RSharerActionSheet& operator=(const RSharerActionSheet&) = delete;

    // Shows the menu for the item over the application window.
    void show(const RShareItem& item, platform::ViewController* controller);
    // The same menu, without closing on a push message.
    void authorize(const RShareItem& item, platform::ViewController* controller);
    void clickedButtonAtIndex(platform::ActionSheet& sheet, int index) override;
    // Asks the sharer to share with the parameters of the current item.
    void share(RSharer& sharer);
    // Closes the menu without a choice and stops hearing push messages.
    void cancelActionSheet();

    const std::shared_ptr<platform::ActionSheet>& actionSheet() const { return actionSheet_; }
    const RShareItem& currentItem() const { return currentItem_; }
    // The sharer the menu keeps for that class, if it made one.
    std::shared_ptr<RSharer> sharer(std::string_view type) const { return sharers_.kept(type); }

  private:
    void showMenu(const RShareItem& item, platform::ViewController* controller);
    void closeSheet();
    const std::vector<SharerEntry>& sharersConfig();

    SharerShelf sharers_;
    std::optional<std::vector<SharerEntry>> sharersConfig_;
    RShareItem currentItem_;
    std::weak_ptr<platform::ViewController> currentController_;
    std::shared_ptr<platform::ActionSheet> actionSheet_;
    platform::NotificationObservations observations_;
    bool observingPushes_ = false;
};

}  // namespace vorn::sharekit
