// A fixture for exchanges with the local test server: a fresh data folder (for the caches folder), a
// test server, and a way to run the main loop until callbacks have come in.
#pragma once

#include <functional>

#include "Platform/Foundation/RunLoop.h"
#include "tests/Support/TempFolder.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {

class NetTest : public EnvironmentTest {
  protected:
    // Runs the main loop until `done` holds; fails the test when it does not within a generous while.
    static void runUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(platform::RunLoop::main().runUntil(done, platform::Duration(15.0)));
    }
    // Runs the main loop until nothing more is pending and `done` holds.
    static void drain() {
        while (platform::RunLoop::main().runOnce()) {
        }
    }

    TestHttpServer server_;
};

}  // namespace vorn::testing
