// One shared instance per data folder. The shared services of the storage layer are created on first
// use and kept for the run; when the environment switches to another data folder (a test does that for
// every case) the next call makes a fresh instance bound to the new folder.
#pragma once

#include <memory>
#include <mutex>

#include "Platform/Foundation/Environment.h"

namespace vorn {

template <typename Service>
Service& sharedInstanceOfEnvironment() {
    static std::unique_ptr<Service> instance;
    static unsigned generation = 0;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (!instance || generation != platform::Environment::generation()) {
        instance.reset();  // the old connection closes before the new one opens
        instance = std::make_unique<Service>();
        generation = platform::Environment::generation();
    }
    return *instance;
}

}  // namespace vorn
