// The line that says when the application could be used: when it is not ready, it names what the start
// still waits for, read from the running application.
#include <gtest/gtest.h>

#include <chrono>

#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Platform/Foundation/RunLoop.h"
#include "apps/vornia/Runtime/StartupSettling.h"
#include "tests/Runtime/ConsoleFixture.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::runtime {
namespace {

using std::chrono::milliseconds;

TEST(ReadinessLine, NamesWhatTheStartStillWaitsFor) {
    struct Case {
        StartupProgress progress;
        std::string line;
    };
    const Case cases[] = {
        {{true, 0, 0}, "vornia: ready after 812 ms (start-up requests answered, root container built)"},
        {{true, 2, 0},
         "vornia: still not ready after 812 ms: still waiting for 2 start-up requests (root container "
         "built)"},
        {{true, 1, 3},
         "vornia: still not ready after 812 ms: still waiting for 1 start-up request and 3 pictures (root "
         "container built)"},
        {{false, 0, 0},
         "vornia: still not ready after 812 ms: still waiting for the root container (start-up requests "
         "answered)"},
        {{false, 0, 1},
         "vornia: still not ready after 812 ms: still waiting for 1 picture and the root container"},
        {{false, 2, 1},
         "vornia: still not ready after 812 ms: still waiting for 2 start-up requests, 1 picture and the "
         "root "
         "container"},
        // Requests that failed are named for what they are, not as answered.
        {{.rootContainerBuilt = true, .requestsFailed = 4, .requestsUnreachable = 4},
         "vornia: ready after 812 ms (start-up requests failed: the server could not be reached, root "
         "container built)"},
        {{.rootContainerBuilt = true, .requestsAnswered = 5, .requestsFailed = 2, .requestsUnreachable = 2},
         "vornia: ready after 812 ms (2 of 7 start-up requests failed, root container built)"},
        {{.rootContainerBuilt = true, .requestsFailed = 1},
         "vornia: ready after 812 ms (1 of 1 start-up request failed, root container built)"},
        {{.rootContainerBuilt = false, .requestsFailed = 3, .requestsUnreachable = 3},
         "vornia: still not ready after 812 ms: still waiting for the root container (start-up requests "
         "failed: the server could not be reached)"},
        // Tables that another program's write lock keeps from being made are told, ready or not.
        {{.rootContainerBuilt = true, .tablesWaitForALock = true},
         "vornia: ready after 812 ms (start-up requests answered, root container built); the database's "
         "tables wait for the write lock another program holds (the stores cannot read until they are made)"},
        {{.rootContainerBuilt = true, .requestsWaiting = 1, .tablesWaitForALock = true},
         "vornia: still not ready after 812 ms: still waiting for 1 start-up request (root container "
         "built); the database's tables wait for the write lock another program holds (the stores cannot "
         "read until they are made)"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(readinessLine(each.progress, milliseconds(812)), each.line);
    }
}

class StartupProgressTest : public ConsoleFixture {
  protected:
    void TearDown() override {
        VornJsonEngine::resetSharedEngine("");
        ConsoleFixture::TearDown();
    }
    vorn::testing::TestHttpServer server_;
};

// A start-up request the server holds keeps the application from being ready, and the line says so
// rather than that the requests were answered.
TEST_F(StartupProgressTest, AnUnansweredRequestIsWhatTheStartWaitsFor) {
    constexpr const char* kAction = "tabs_getProjectInfo.action";
    server_.neverAnswer(std::string("/Vornia/") + kAction);
    VornJsonEngine::resetSharedEngine(server_.hostName() + "/Vornia");
    EXPECT_FALSE(startupProgress().rootContainerBuilt);
    showInKeyWindow(std::make_shared<platform::ViewController>());
    EXPECT_TRUE(startupProgress().ready());

    VornJsonEngine::sharedEngine()->submitRequest(
        kAction, nullptr, [](platform::Dictionary&&) {}, [](const platform::HttpError&) {});
    platform::RunLoop::main().runUntil([this] { return server_.requestCount() > 0; }, platform::Duration(10));
    const StartupProgress progress = startupProgress();
    EXPECT_EQ(progress.requestsWaiting, 1u);
    EXPECT_FALSE(progress.ready());
    EXPECT_EQ(readinessLine(progress, milliseconds(10033)),
              "vornia: still not ready after 10033 ms: still waiting for 1 start-up request (root container "
              "built)");
}

// A server that refuses the connection fails the start-up's requests at once: the application is ready,
// and the line says the requests failed rather than that they were answered.
TEST_F(StartupProgressTest, ARefusedServerIsToldAsTheStartUpRequestsFailing) {
    int closedPort = 0;
    {
        vorn::testing::TestHttpServer closed;
        closedPort = closed.port();
    }
    VornJsonEngine::resetSharedEngine("127.0.0.1:" + std::to_string(closedPort) + "/Vornia");
    showInKeyWindow(std::make_shared<platform::ViewController>());
    int failures = 0;
    for (const char* action : {"tabs_getProjectInfo.action", "tabs_checkAppVersion.action"}) {
        VornJsonEngine::sharedEngine()->submitRequest(
            action, nullptr, [](platform::Dictionary&&) {}, [&](const platform::HttpError&) { ++failures; });
    }
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return failures == 2; }, platform::Duration(10)));
    const StartupProgress progress = startupProgress();
    EXPECT_TRUE(progress.ready());
    EXPECT_EQ(readinessLine(progress, milliseconds(30)),
              "vornia: ready after 30 ms (start-up requests failed: the server could not be reached, root "
              "container built)");

    // One the server answered among them: the line counts the failed ones.
    VornJsonEngine::resetSharedEngine(server_.hostName() + "/Vornia");
    server_.serve("/Vornia/tabs_getProjectInfo.action", "vorniacallback({})");
    server_.answerWithStatus("/Vornia/tabs_checkAppVersion.action", 500);
    int ended = 0;
    for (const char* action : {"tabs_getProjectInfo.action", "tabs_checkAppVersion.action"}) {
        VornJsonEngine::sharedEngine()->submitRequest(
            action, nullptr, [&](platform::Dictionary&&) { ++ended; },
            [&](const platform::HttpError&) { ++ended; });
    }
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return ended == 2; }, platform::Duration(10)));
    EXPECT_EQ(readinessLine(startupProgress(), milliseconds(30)),
              "vornia: ready after 30 ms (1 of 2 start-up requests failed, root container built)");
}

}  // namespace
}  // namespace vorn::runtime
