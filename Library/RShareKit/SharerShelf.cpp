/*
 * Keeps one sharer per class name and starts shares after a short delay.
 */
#include "Library/RShareKit/SharerShelf.h"

#include "Library/RShareKit/SharerClasses.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::sharekit {
namespace {

constexpr double kShareDelaySeconds = 0.5;

}  // namespace

std::shared_ptr<RSharer> SharerShelf::sharerOfType(std::string_view type) {
    if (auto found = kept(type)) {
        return found;
    }
    std::shared_ptr<RSharer> made = createSharer(type);
    // An unknown name is not stored, so the map holds no null pointer and forEach can dereference
    // its entries without a test.
    if (made) {
        sharers_.emplace(std::string(type), made);
    }
    return made;
}

std::shared_ptr<RSharer> SharerShelf::kept(std::string_view type) const {
    const auto found = sharers_.find(type);
    return found == sharers_.end() ? nullptr : found->second;
}

void SharerShelf::forEach(const std::function<void(RSharer&)>& act) const {
    for (const auto& entry : sharers_) {
        act(*entry.second);
    }
}

void shareAfterDelay(const void* owner, const std::shared_ptr<RSharer>& sharer, const std::string& title,
                     const std::string& body, const platform::ImagePtr& image,
                     std::function<platform::Dictionary()> params) {
    // The sharer must not be null, as it is used at once.
    sharer->shareWithTextAndImage(title, body, image);
    // The pending call holds its own pointer to the sharer, so clearing the shelf within the half
    // second does not destroy it.
    platform::RunLoop::main().performAfter(owner, "share", platform::Duration(kShareDelaySeconds),
                                           [sharer, params = std::move(params)] { sharer->share(params()); });
}

}  // namespace vorn::sharekit
