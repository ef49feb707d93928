// Ties a callback to the life of its owner: the bound callback runs the original while the owner lives
// and does nothing once it is gone. A request a screen starts is bound to the screen this way, so a reply
// that arrives after the screen was closed never reaches it.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace vorn::platform {

template <typename... Args>
std::function<void(Args...)> whileAlive(std::weak_ptr<const void> owner,
                                        std::function<void(Args...)> callback) {
    if (!callback) {
        return {};
    }
    return [owner = std::move(owner), callback = std::move(callback)](Args... args) {
        // Holding the owner for the call keeps it alive even if the callback lets go of the last reference.
        if (const auto alive = owner.lock()) {
            callback(std::forward<Args>(args)...);
        }
    };
}

}  // namespace vorn::platform
