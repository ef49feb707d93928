// The sharers one owner (the share menu or the share dispatcher) made, one per class, kept for the run so
// every later share to a service reuses its sharer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Library/RShareKit/RSharer.h"

namespace vorn::sharekit {

class SharerShelf {
  public:
    // The sharer of that class, made on first asking; none when the kit has no such class.
    std::shared_ptr<RSharer> sharerOfType(std::string_view type);
    // The kept sharer of that class, never making one.
    std::shared_ptr<RSharer> kept(std::string_view type) const;

    // Every kept sharer, in class-name order.
    void forEach(const std::function<void(RSharer&)>& act) const;
    void clear() { sharers_.clear(); }
    std::size_t size() const { return sharers_.size(); }

  private:
    std::map<std::string, std::shared_ptr<RSharer>, std::less<>> sharers_;
};

// Sets the item's texts and picture on the sharer, then, half a second later on the main loop, asks it to
// share with the parameters `params` gives at that moment. `owner` names the pending share, cancelled
// when the owner goes.
void shareAfterDelay(const void* owner, const std::shared_ptr<RSharer>& sharer, const std::string& title,
                     const std::string& body, const platform::ImagePtr& image,
                     std::function<platform::Dictionary()> params);

}  // namespace vorn::sharekit
