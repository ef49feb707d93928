/*
 * Turns a position in the configured list into a sharer and hands it the item to share. The list
 * is read on first use and then kept, and the latest item and caller are remembered for work that
 * runs later.
 */
#include "Library/RShareKit/RShareAction.h"

#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::sharekit {

RShareAction& RShareAction::defaultAction() {
    return platform::instanceForEnvironment<RShareAction>();
}

RShareAction::~RShareAction() {
    platform::RunLoop::main().cancelPerforms(this);
}

const std::vector<SharerEntry>& RShareAction::sharersConfig() {
    if (!sharersConfig_) {
        // Read once per object; later configuration changes are not picked up.
        sharersConfig_ = configuredSharers();
    }
    return *sharersConfig_;
}

bool RShareAction::show(const RShareItem& item, platform::ViewController* controller, int shareType) {
    const std::vector<SharerEntry>& entries = sharersConfig();
    // The sign is tested before the cast to an unsigned index. With 4 entries, 0 to 3 pass, and a
    // refused position leaves the recorded item and caller untouched.
    if (shareType < 0 || shareType >= static_cast<int>(entries.size())) {
        platform::logFormat("share position %d is outside the %d configured services", shareType,
                            entries.size());
        return false;
    }
    currentItem_ = item;
    currentController_ =
        controller != nullptr ? controller->weak_from_this() : std::weak_ptr<platform::ViewController>();
    shareType_ = shareType;
    const std::shared_ptr<RSharer> sharer =
        sharers_.sharerOfType(entries[static_cast<std::size_t>(shareType)].type);
    if (!sharer) {
        return false;
    }
    // Title, body and picture are passed now, while the parameters come from currentItem_ whenever
    // the callback is called.
    shareAfterDelay(this, sharer, item.shareTitle, item.shareBody, item.shareImage,
                    [this] { return currentItem_.shareParams; });
    return true;
}

void RShareAction::authorize(const RShareItem& item, platform::ViewController* controller) {
    currentItem_ = item;
    currentController_ =
        controller != nullptr ? controller->weak_from_this() : std::weak_ptr<platform::ViewController>();
    // Called only to fill the kept list.
    sharersConfig();
}

void RShareAction::share(RSharer& sharer) {
    // Uses the item last recorded by show or authorize.
    sharer.share(currentItem_.shareParams);
}

void RShareAction::logoutAllAuthorize() {
    for (const SharerEntry& entry : sharersConfig()) {
        if (const std::shared_ptr<RSharer> sharer = sharers_.sharerOfType(entry.type)) {
            sharer->logout();
        }
    }
}

}  // namespace vorn::sharekit
