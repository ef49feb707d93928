// The share dispatcher: the share menu's work without a menu. The caller names the service by its
// position in the whole configured list (the first entry is position 0); a position outside the list
// is refused without sharing. It also logs every configured service out.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Library/RShareKit/RShareItem.h"
#include "Library/RShareKit/ShareConfig.h"
#include "Library/RShareKit/SharerShelf.h"
#include "Platform/UI/ViewController.h"

namespace vorn::sharekit {

class RShareAction {
  public:
    static RShareAction& defaultAction();

    RShareAction() = default;
    ~RShareAction();
    RShareAction(const RShareAction&) = delete;
    RShareAction& operator=(const RShareAction&) = delete;

    // Shares the item through the sharer at `shareType`; answers false, sharing nothing, for a position
    // outside the configured list or an entry that names no sharer.
    bool show(const RShareItem& item, platform::ViewController* controller, int shareType);
    // Records the item and the caller and reads the configuration; authorises nothing.
    void authorize(const RShareItem& item, platform::ViewController* controller);
    void share(RSharer& sharer);
    // Every configured service, in list order, made when missing and logged out; the sharers stay.
    void logoutAllAuthorize();

    int shareType() const { return shareType_; }
    std::shared_ptr<RSharer> sharer(std::string_view type) const { return sharers_.kept(type); }

  private:
    const std::vector<SharerEntry>& sharersConfig();

    SharerShelf sharers_;
    std::optional<std::vector<SharerEntry>> sharersConfig_;
    int shareType_ = 0;
    RShareItem currentItem_;
    std::weak_ptr<platform::ViewController> currentController_;
};

}  // namespace vorn::sharekit
