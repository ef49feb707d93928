#include <gtest/gtest.h>

#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/Modules/ModuleScreenTest.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {
namespace {

constexpr const char* kAction = "tabs_getSomething.action";

// What the screens' callbacks heard, kept outside the screens so it outlives them.
struct Heard {
    int replies = 0;
    int errors = 0;
};

class RequestingScreen : public VornBaseViewController {
  public:
    explicit RequestingScreen(std::shared_ptr<Heard> heard) : heard_(std::move(heard)) {}
    void ask() {
        sendRequest(
            kAction, Dictionary::object(),
            [this](const Dictionary&) {
                ++heard_->replies;
                lastReplyScreen_ = this;
            },
            [this](const platform::HttpError&) {
                ++heard_->errors;
                lastReplyScreen_ = this;
            });
    }

  private:
    std::shared_ptr<Heard> heard_;
    const RequestingScreen* lastReplyScreen_ = nullptr;  // touches the screen, as real callbacks do
};

class ScreenRequestTest : public ModuleScreenTest {
  protected:
    void SetUp() override {
        ModuleScreenTest::SetUp();
        VornJsonEngine::resetSharedEngine(server_.hostName() + "/Vornia");
    }
    void TearDown() override {
        VornJsonEngine::resetSharedEngine("");
        ModuleScreenTest::TearDown();
    }

    TestHttpServer server_;
};

// A reply, or an error, that arrives after its screen was closed never reaches the screen; a screen still
// open that asked the same (the two requests are joined) hears it.
TEST_F(ScreenRequestTest, AClosedScreenNeverHearsItsRequest) {
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status);
        server_.serve(
            "/Vornia/" + std::string(kAction),
            Reply{status, R"(vorniacallback({"ok":1}))", "text/plain", {}, std::chrono::milliseconds(50)});
        const auto closedHeard = std::make_shared<Heard>();
        const auto openHeard = std::make_shared<Heard>();
        auto closed = std::make_shared<RequestingScreen>(closedHeard);
        const auto open = std::make_shared<RequestingScreen>(openHeard);

        closed->ask();
        open->ask();
        closed.reset();  // closed while its request is in flight

        ASSERT_TRUE(platform::RunLoop::main().runUntil(
            [&] { return openHeard->replies + openHeard->errors == 1; }, platform::Duration(15.0)));
        ASSERT_TRUE(platform::RunLoop::main().runUntil(
            [] { return VornJsonEngine::sharedEngine()->waitingGetCount() == 0; }, platform::Duration(15.0)));
        while (platform::RunLoop::main().runOnce()) {
        }
        EXPECT_EQ(closedHeard->replies + closedHeard->errors, 0);
        EXPECT_EQ(openHeard->replies, status == 200 ? 1 : 0);
        EXPECT_EQ(openHeard->errors, status == 200 ? 0 : 1);
    }
}

}  // namespace
}  // namespace vorn::testing
