#include "Classes/Widgets/ViewTimer.h"

namespace vorn {

std::shared_ptr<platform::Timer> repeatWhileAlive(platform::View& view, double seconds,
                                                  std::function<void()> tick) {
    return platform::RunLoop::main().schedule(
        platform::Duration(seconds),
        [weak = view.weak_from_this(), tick = std::move(tick)] {
            if (weak.lock()) {
                tick();
            }
        },
        true);
}

}  // namespace vorn
