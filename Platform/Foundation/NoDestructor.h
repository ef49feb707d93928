// Storage for a process-wide hub (the main run loop, the notification centre, the device registries)
// that is built on first use and never destroyed. Shared services created later unregister from these
// hubs in their own destructors at exit; a hub destroyed before them would be used after its end.
#pragma once

#include <new>
#include <utility>

namespace vorn::platform {

template <typename T>
class NoDestructor {
  public:
    template <typename... Args>
    explicit NoDestructor(Args&&... args) {
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;
    ~NoDestructor() = default;  // the value is deliberately never destroyed

    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

  private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace vorn::platform
