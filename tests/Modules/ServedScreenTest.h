// A fixture for module screens that ask the server: the request engine on a test HTTP server, the
// response cache open, and helpers that serve an action's reply and let the replies reach the screens.
#pragma once

#include <string>

#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/ProgressHud.h"
#include "tests/Modules/ModuleScreenTest.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {

class ServedScreenTest : public ModuleScreenTest {
  protected:
    void SetUp() override {
        ModuleScreenTest::SetUp();
        VornCacheDao::initDao();
        VornJsonEngine::resetSharedEngine(server_.hostName() + "/Vornia");
    }
    void TearDown() override {
        platform::ProgressHud::shared()->dismiss();
        VornJsonEngine::resetSharedEngine("");
        ModuleScreenTest::TearDown();
    }

    static std::string pathOf(const std::string& action) { return "/Vornia/" + action; }
    // The action answers with the JSON, wrapped as the server wraps it.
    void serveAction(const std::string& action, const std::string& json) {
        server_.serve(pathOf(action), "vorniacallback(" + json + ")");
    }
    void failAction(const std::string& action) { server_.answerWithStatus(pathOf(action), 500); }
    std::size_t requestsOf(const std::string& action) const {
        return server_.requestsFor(pathOf(action)).size();
    }

    static void settle() {
        while (platform::RunLoop::main().runOnce()) {
        }
    }
    // Runs the loop until every request has been answered and its reply reached its screen.
    static void waitForReplies() {
        ASSERT_TRUE(platform::RunLoop::main().runUntil(
            [] { return VornJsonEngine::sharedEngine()->waitingGetCount() == 0; }, platform::Duration(15.0)));
        settle();
    }

    TestHttpServer server_;
};

}  // namespace vorn::testing
