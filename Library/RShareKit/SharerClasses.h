// Sharers are made by class name, and only from the kit's own list of classes: a configured name that is
// not a sharer of the kit makes none.
#pragma once

#include <memory>
#include <string_view>

#include "Library/RShareKit/RSharer.h"
#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn::sharekit {

using SharerRegistry = platform::ClassRegistry<RSharer>;

// The kit's sharers, registered once on first use.
const SharerRegistry& sharerRegistry();

// A new sharer of that class; none for a name the kit does not know.
std::shared_ptr<RSharer> createSharer(std::string_view className);

}  // namespace vorn::sharekit
