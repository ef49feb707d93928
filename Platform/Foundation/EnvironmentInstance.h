// One shared instance per environment. Shared services bound to the bundle or data folder are created on
// first use and kept for the run; when the environment switches folders (a test does that for every case)
// the next call makes a fresh instance bound to the new folders.
#pragma once

#include <memory>
#include <mutex>

#include "Platform/Foundation/Environment.h"

namespace vorn::platform {

template <typename Service, typename Make>
Service& instanceForEnvironment(Make make) {
    static std::unique_ptr<Service> instance;
    static unsigned generation = 0;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (!instance || generation != Environment::generation()) {
        instance.reset();  // the old instance lets go of its files before the new one opens them
        instance = make();
        generation = Environment::generation();
    }
    return *instance;
}

template <typename Service>
Service& instanceForEnvironment() {
    return instanceForEnvironment<Service>([] { return std::make_unique<Service>(); });
}

}  // namespace vorn::platform
