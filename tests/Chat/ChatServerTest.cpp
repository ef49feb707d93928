/*
 * Keeps one chat server for the tests of a running suite, and waits by turning the main run loop,
 * so work queued there goes on while a test waits for its condition.
 */
#include "tests/Chat/ChatServerTest.h"

#include <unistd.h>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::testing {

std::unique_ptr<ProsodyServer> ChatServerTest::server_;

void ChatServerTest::SetUpTestSuite() {
    if (!server_) {
        server_ = std::make_unique<ProsodyServer>();
    }
}

void ChatServerTest::TearDownTestSuite() {
    server_.reset();
}

std::string ChatServerTest::uniqueUserName(const std::string& prefix) {
    static int counter = 0;
    // The process id keeps parallel runs apart, the counter the calls within one run.
    return prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

bool ChatServerTest::waitFor(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(condition, platform::Duration(10));
}

}  // namespace vorn::testing
