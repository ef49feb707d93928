// What the application delegate hands out by raw pointer: its delayed performs on the main run loop. They
// are cancelled when the delegate goes, so a test that starts a fresh application never reaches a
// destroyed one.
#pragma once

#include "Platform/Foundation/RunLoop.h"

namespace vorn {

class ShellRegistrations {
  public:
    explicit ShellRegistrations(const void* owner) : owner_(owner) {}
    ~ShellRegistrations() { platform::RunLoop::main().cancelPerforms(owner_); }
    ShellRegistrations(const ShellRegistrations&) = delete;
    ShellRegistrations& operator=(const ShellRegistrations&) = delete;

  private:
    const void* owner_;
};

}  // namespace vorn
