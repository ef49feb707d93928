// What the application delegate hands out by raw pointer: its delayed performs on the main run loop and
// its place as the remote-notification delegate. Both are undone when the delegate goes, so a test that
// starts a fresh application never reaches a destroyed one.
#pragma once

#include "Platform/Device/RemoteNotifications.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn {

class ShellRegistrations {
  public:
    explicit ShellRegistrations(const void* owner) : owner_(owner) {}
    ~ShellRegistrations() {
        platform::RunLoop::main().cancelPerforms(owner_);
        if (remoteNotificationDelegate_ != nullptr) {
            platform::RemoteNotifications::shared().setDelegate(nullptr);
        }
    }
    ShellRegistrations(const ShellRegistrations&) = delete;
    ShellRegistrations& operator=(const ShellRegistrations&) = delete;

    void receiveRemoteNotifications(platform::RemoteNotificationDelegate* delegate) {
        remoteNotificationDelegate_ = delegate;
        platform::RemoteNotifications::shared().setDelegate(delegate);
    }

  private:
    const void* owner_;
    platform::RemoteNotificationDelegate* remoteNotificationDelegate_ = nullptr;
};

}  // namespace vorn
