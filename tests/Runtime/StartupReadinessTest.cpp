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

}  // namespace
}  // namespace vorn::runtime
