// One shared instance per data folder. The shared services of the storage layer are created on first
// use and kept for the run; when the environment switches to another data folder (a test does that for
// every case) the next call makes a fresh instance bound to the new folder.
#pragma once

#include "Platform/Foundation/EnvironmentInstance.h"

namespace vorn {

template <typename Service>
Service& sharedInstanceOfEnvironment() {
    return platform::instanceForEnvironment<Service>();
}

}  // namespace vorn
