// The device's network switched off: every transfer over it fails at once as unreachable, those under way
// end so too, and nothing reaches a server until the network is back. An exchange made in another
// party's name is not the device's and goes through.
#include "Platform/Net/HttpEngine.h"
#include "Platform/Net/NetworkQueue.h"
#include "Platform/Net/Reachability.h"
#include "tests/Net/NetTest.h"

namespace vorn::platform {
namespace {

using testing::NetTest;

// Records how uploads end, so a test can tell a failure from a success and read its error.
class UploadFailures : public FormRequestDelegate {
  public:
    void requestStarted(FormRequest&) override {}
    void requestReceivedData(FormRequest&, std::string_view) override {}
    void requestFinished(FormRequest&) override { ++finished; }
    void requestFailed(FormRequest&, const HttpError& error) override { errors.push_back(error); }

    int finished = 0;
    std::vector<HttpError> errors;
};

class DeviceNetworkTest : public NetTest {
  protected:
    // The network status is shared by the whole process, so it is reset here; left switched off,
    // it would fail the transfers of the tests that follow.
    void TearDown() override {
        Reachability::shared().reset();
        NetTest::TearDown();
    }
    static void switchNetwork(bool on) {
        Reachability::shared().setStatus(on ? Reachability::Status::ReachableViaWiFi
                                            : Reachability::Status::NotReachable);
    }
    // Sends a GET of `path` and records its body, or its error.
    void get(HttpEngine& engine, const std::string& path) {
        engine.requestUrl(
            "GET", server_.url(path), {},
            [this](const HttpResponse& response) { bodies_.push_back(response.body); },
            [this](const HttpError& error) { errors_.push_back(error); });
    }

    // Filled by the callbacks in the order the answers arrive, whichever engine they come from.
    std::vector<std::string> bodies_;
    std::vector<HttpError> errors_;
};

TEST_F(DeviceNetworkTest, WhileTheNetworkIsOffRequestsDownloadsAndUploadsFailAtOnceAsUnreachable) {
    server_.serve("/page", "the page");
    server_.serve("/picture.png", "PNG bytes");
    server_.serve("/upload", "taken");
    HttpEngine engine;
    // Switched off before anything is sent, so no transfer gets the chance to start.
    switchNetwork(false);

    get(engine, "/page");
    engine.fetchImageAfresh(
        server_.url("/picture.png"),
        [this](std::string picture, const std::string&, bool) { bodies_.push_back(picture); },
        [this](const HttpError& error, const std::string&) { errors_.push_back(error); });
    // Uploads report to a delegate instead of callbacks, so their errors are gathered apart from
    // errors_.
    const auto uploads = std::make_shared<UploadFailures>();
    NetworkQueue queue;
    auto upload = std::make_shared<FormRequest>(server_.url("/upload"));
    upload->addField("name", "value");
    upload->setDelegate(uploads);
    queue.addRequest(upload);
    queue.go();
    EXPECT_TRUE(errors_.empty()) << "failures are heard on a later turn, never inside the call";

    // Two errors come from the engine, for the page and the picture, and one from the upload
    // queue.
    runUntil([&] { return errors_.size() == 2 && uploads->errors.size() == 1; });
    ASSERT_EQ(uploads->errors.size(), 1u);
    // Added to the other two so that one loop checks all three kinds of transfer.
    errors_.push_back(uploads->errors[0]);
    for (const HttpError& error : errors_) {
        EXPECT_TRUE(error.isUnreachable()) << error.description;
        EXPECT_TRUE(error.isNetworkOff()) << error.description;
    }
    EXPECT_TRUE(bodies_.empty());
    EXPECT_EQ(uploads->finished, 0);
    // The failures were decided on the device: the running server saw none of the three.
    EXPECT_EQ(server_.requestCount(), 0u);

    // Another party's exchange is not the device's.
    HttpEngine elsewhere;
    // The network is still off here; only this engine's setting lets its request through.
    elsewhere.setUsesDeviceNetwork(false);
    get(elsewhere, "/page");
    runUntil([&] { return bodies_.size() == 1; });
    EXPECT_EQ(server_.requestCount(), 1u);

    switchNetwork(true);
    get(engine, "/page");
    runUntil([&] { return bodies_.size() == 2; });
    // Index 1, because the first body came from the other engine.
    EXPECT_EQ(bodies_[1], "the page");
    // One request from the other engine and one after the switch; the first, failed one is not
    // sent again when the network returns.
    EXPECT_EQ(server_.requestsFor("/page").size(), 2u);
}

TEST_F(DeviceNetworkTest, ARequestUnderWayWhenTheNetworkGoesEndsUnreachable) {
    server_.neverAnswer("/silent");
    HttpEngine engine;
    get(engine, "/silent");
    // Waits until the server holds the request. Switching off earlier would test a request that
    // never left, which is the case above.
    runUntil([&] { return server_.requestCount() == 1; });

    switchNetwork(false);
    runUntil([&] { return !errors_.empty(); });
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].isNetworkOff()) << errors_[0].description;
    // The ended request must also leave the engine's count of waiting GETs.
    EXPECT_EQ(engine.waitingGetCount(), 0u);
}

}  // namespace
}  // namespace vorn::platform
