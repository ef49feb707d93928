// Timers that belong to a view: they hold the view weakly, so a view whose owner let it go plays no more
// and is not kept alive by its own timer.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/View.h"

namespace vorn {

// Every `seconds` on the main loop, `tick` runs while `view` still exists.
std::shared_ptr<platform::Timer> repeatWhileAlive(platform::View& view, double seconds,
                                                  std::function<void()> tick);

}  // namespace vorn
