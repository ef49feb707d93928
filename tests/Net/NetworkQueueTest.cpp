#include "Platform/Net/NetworkQueue.h"
#include "tests/Net/NetTest.h"

namespace vorn::platform {
namespace {

using testing::NetTest;

class RecordingDelegate : public FormRequestDelegate {
  public:
    void requestStarted(FormRequest&) override { ++started; }
    void requestReceivedData(FormRequest&, std::string_view piece) override { data += piece; }
    void requestFinished(FormRequest&) override { ++finished; }
    void requestFailed(FormRequest&, const HttpError& error) override { errors.push_back(error.code); }

    int started = 0;
    int finished = 0;
    std::string data;
    std::vector<long> errors;
};

class NetworkQueueTest : public NetTest {
  protected:
    std::shared_ptr<FormRequest> request(const std::string& path, const std::string& key = {}) {
        auto made = std::make_shared<FormRequest>(server_.url(path));
        made->addField("name", "value");
        made->setDelegate(delegate_);
        made->setLookupKey(key);
        return made;
    }

    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
};

TEST_F(NetworkQueueTest, RunsAtMostFourAtOnceAndOnlyOnceToldToGo) {
    server_.neverAnswer("/silent");
    NetworkQueue queue;
    queue.setShouldCancelAllRequestsOnFailure(false);
    std::vector<std::shared_ptr<FormRequest>> requests;
    for (int i = 0; i < 6; ++i) {
        requests.push_back(request("/silent", std::to_string(i)));
        queue.addRequest(requests.back());
    }
    EXPECT_EQ(delegate_->started, 0);

    queue.go();
    EXPECT_EQ(delegate_->started, 4);
    EXPECT_EQ(queue.requestForKey("5"), requests[5]);

    requests[0]->cancel();
    runUntil([&] { return delegate_->started == 5; });
    EXPECT_EQ(delegate_->errors, std::vector<long>{HttpError::kCancelled});
    EXPECT_EQ(queue.requestForKey("0"), nullptr);
    EXPECT_EQ(queue.requestsCount(), 5u);
}

TEST_F(NetworkQueueTest, OneFailureCancelsTheRestUnlessSwitchedOff) {
    server_.neverAnswer("/silent");
    NetworkQueue queue;
    queue.go();
    const auto first = request("/silent");
    queue.addRequest(first);
    queue.addRequest(request("/silent"));
    queue.addRequest(request("/silent"));

    first->cancel();
    runUntil([&] { return delegate_->errors.size() == 3; });

    EXPECT_EQ(queue.requestsCount(), 0u);
    EXPECT_EQ(delegate_->finished, 0);
}

TEST_F(NetworkQueueTest, ReplyDataReachesTheDelegateBeforeTheEnd) {
    server_.serve("/form", "the reply");
    NetworkQueue queue;
    queue.go();
    const auto sent = request("/form");
    queue.addRequest(sent);

    runUntil([&] { return delegate_->finished == 1; });

    EXPECT_EQ(delegate_->data, "the reply");
    EXPECT_EQ(sent->responseStatusCode(), 200);
    EXPECT_EQ(server_.requestsFor("/form").at(0).fields.at("name"), "value");
}

}  // namespace
}  // namespace vorn::platform
