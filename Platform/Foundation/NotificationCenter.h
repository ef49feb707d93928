// Broadcasts between subsystems, by name, delivered synchronously on the posting thread.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace vorn::platform {

struct Notification {
    std::string name;
    std::any object;               // what the poster hands over (a boxed number, a record, ...)
    const void* sender = nullptr;  // identity of the poster, for observers that filter by object
    Dictionary userInfo = Dictionary::object();

    template <typename T>
    const T* objectAs() const {
        return std::any_cast<T>(&object);
    }
};

using NotificationHandler = std::function<void(const Notification&)>;

class NotificationCenter {
  public:
    static NotificationCenter& defaultCenter();

    // Registers `handler` for `name` (empty: every name) and, when `sender` is set, only for
    // notifications of that sender. `observer` identifies the registration for removal.
    void addObserver(const void* observer, std::string name, NotificationHandler handler,
                     const void* sender = nullptr);
    void removeObserver(const void* observer);
    void removeObserver(const void* observer, std::string_view name);

    void post(Notification notification);
    void post(std::string name, std::any object = {}, Dictionary userInfo = Dictionary::object(),
              const void* sender = nullptr);

    std::size_t observerCount(std::string_view name) const;

  private:
    struct Registration {
        std::uint64_t id;
        const void* observer;
        std::string name;
        const void* sender;
        std::shared_ptr<NotificationHandler> handler;
    };

    bool isRegistered(std::uint64_t id) const;

    mutable std::recursive_mutex mutex_;
    std::vector<Registration> registrations_;
    std::uint64_t nextId_ = 1;
};

// Removes every registration of its owner when destroyed: a screen holds one so that a destroyed
// screen is never called.
class NotificationObservations {
  public:
    NotificationObservations() = default;
    NotificationObservations(const NotificationObservations&) = delete;
    NotificationObservations& operator=(const NotificationObservations&) = delete;
    ~NotificationObservations();

    void observe(std::string name, NotificationHandler handler, const void* sender = nullptr);
    void stopObserving(std::string_view name);
    void stopObservingAll();

  private:
    const void* token() const { return this; }
};

}  // namespace vorn::platform
