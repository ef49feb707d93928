// The base of the chat tests that talk to a real server: one prosody for the whole test program, a
// fresh data folder per test, and helpers that wait on the main run loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tests/Chat/ProsodyServer.h"
#include "tests/Support/TempFolder.h"

namespace vorn::testing {

class ChatServerTest : public EnvironmentTest {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static ProsodyServer& server() { return *server_; }
    // A user name no other test uses.
    static std::string uniqueUserName(const std::string& prefix);
    // Runs the main loop until the condition holds or ten seconds passed.
    static bool waitFor(const std::function<bool()>& condition);

  private:
    static std::unique_ptr<ProsodyServer> server_;
};

}  // namespace vorn::testing
