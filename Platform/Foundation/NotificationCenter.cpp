/*
 * Holds a locked list of registrations and calls the matching handlers, in order of registration,
 * on the thread that posts. Posting first collects the targets under the lock and then calls them
 * with the lock released, looking each id up again just before its call. The scoped observer
 * object registers with its own address as the observer, so its destructor removes what it
 * registered and nothing else.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <algorithm>

#include "Platform/Foundation/NoDestructor.h"

namespace vorn::platform {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NoDestructor<NotificationCenter> center;
    return center.get();
}

void NotificationCenter::addObserver(const void* observer, std::string name, NotificationHandler handler,
                                     const void* sender) {
    const std::lock_guard lock(mutex_);
    // Ids are handed out in rising order and not reused, so a delivery under way can't mistake a
    // new registration for a removed one. Registering the same observer and name twice gives two
    // entries and two calls.
    registrations_.push_back(Registration{nextId_++, observer, std::move(name), sender,
                                          std::make_shared<NotificationHandler>(std::move(handler))});
}

void NotificationCenter::removeObserver(const void* observer) {
    const std::lock_guard lock(mutex_);
    std::erase_if(registrations_, [&](const Registration& r) { return r.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, std::string_view name) {
    const std::lock_guard lock(mutex_);
    // The name is compared as it stands: an empty one removes the observer's registrations for
    // every name, not all its registrations.
    std::erase_if(registrations_,
                  [&](const Registration& r) { return r.observer == observer && r.name == name; });
}

bool NotificationCenter::isRegistered(std::uint64_t id) const {
    const std::lock_guard lock(mutex_);
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const Registration& r) { return r.id == id; });
}

void NotificationCenter::post(Notification notification) {
    // Handlers may add or remove observers while the notification is delivered: deliver to a snapshot
    // and skip every registration removed meanwhile.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<NotificationHandler>>> targets;
    {
        const std::lock_guard lock(mutex_);
        for (const Registration& r : registrations_) {
            const bool nameMatches = r.name.empty() || r.name == notification.name;
            const bool senderMatches = r.sender == nullptr || r.sender == notification.sender;
            if (nameMatches && senderMatches) {
                // Sharing the handler keeps it alive while it runs, even when it removes its own
                // registration. An observer added during delivery isn't among the targets and
                // first hears the next post.
                targets.emplace_back(r.id, r.handler);
            }
        }
    }
    for (const auto& [id, handler] : targets) {
        if (isRegistered(id)) {
            (*handler)(notification);
        }
    }
}

void NotificationCenter::post(std::string name, std::any object, Dictionary userInfo, const void* sender) {
    post(Notification{std::move(name), std::move(object), sender, std::move(userInfo)});
}

std::size_t NotificationCenter::observerCount(std::string_view name) const {
    const std::lock_guard lock(mutex_);
    // Observers of every name are counted under the empty name only.
    return static_cast<std::size_t>(std::count_if(registrations_.begin(), registrations_.end(),
                                                  [&](const Registration& r) { return r.name == name; }));
}

NotificationObservations::~NotificationObservations() {
    stopObservingAll();
}

void NotificationObservations::observe(std::string name, NotificationHandler handler, const void* sender) {
    NotificationCenter::defaultCenter().addObserver(token(), std::move(name), std::move(handler), sender);
}

void NotificationObservations::stopObserving(std::string_view name) {
    NotificationCenter::defaultCenter().removeObserver(token(), name);
}

void NotificationObservations::stopObservingAll() {
    NotificationCenter::defaultCenter().removeObserver(token());
}

}  // namespace vorn::platform
