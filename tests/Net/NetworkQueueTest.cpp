/*
 * Drives form requests through a NetworkQueue against the local test server and checks how many
 * run at once, what a failure does to the others, and how replies are delivered and bounded. The
 * fixture's requests share one recording delegate, so its counters are totals over the whole test.
 * Tests add requests, call go() before or after that, and run the main loop until a counter
 * reaches the expected value.
 */
#include "Platform/Net/NetworkQueue.h"
#include "tests/Net/NetTest.h"

namespace vorn::platform {
namespace {

using testing::NetTest;

class RecordingDelegate : public FormRequestDelegate {
  public:
    void requestStarted(FormRequest&) override { ++started; }
    // Pieces are appended in order of arrival, whichever request they belong to, so the text can
    // be compared only when a single request has sent data.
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
    // Builds a request that carries one form field and reports to the shared delegate. The key
    // matters only to tests that look requests up in the queue.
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
    // Without an answer a started request keeps its place, so the number started depends only on
    // the queue and not on timing.
    server_.neverAnswer("/silent");
    NetworkQueue queue;
    // Has to be off here, because the cancellation below counts as a failure and would otherwise
    // end the other five requests too.
    queue.setShouldCancelAllRequestsOnFailure(false);
    std::vector<std::shared_ptr<FormRequest>> requests;
    for (int i = 0; i < 6; ++i) {
        requests.push_back(request("/silent", std::to_string(i)));
        queue.addRequest(requests.back());
    }
    EXPECT_EQ(delegate_->started, 0);

    queue.go();
    // The first four have started by the time go() returns, without the main loop running. The
    // last request is still waiting, yet can already be found by its key.
    EXPECT_EQ(delegate_->started, 4);
    EXPECT_EQ(queue.requestForKey("5"), requests[5]);

    // Frees one of the four places, so the fifth request starts. The cancelled one leaves the
    // queue together with its key, which makes 6 - 1 = 5 remaining.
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
    // One error comes from the request cancelled here and two from those the queue cancels because
    // of it. The switch is left at its default.
    runUntil([&] { return delegate_->errors.size() == 3; });

    EXPECT_EQ(queue.requestsCount(), 0u);
    EXPECT_EQ(delegate_->finished, 0);
}

TEST_F(NetworkQueueTest, ReplyDataReachesTheDelegateBeforeTheEnd) {
    server_.serve("/form", "the reply");
    NetworkQueue queue;
    // The queue is told to go while still empty; a request added afterwards starts without a
    // second call.
    queue.go();
    const auto sent = request("/form");
    queue.addRequest(sent);

    runUntil([&] { return delegate_->finished == 1; });

    EXPECT_EQ(delegate_->data, "the reply");
    EXPECT_EQ(sent->responseStatusCode(), 200);
    EXPECT_EQ(server_.requestsFor("/form").at(0).fields.at("name"), "value");
}

// An upload's reply is bounded as every request's is: by its length once decompressed (a small
// compressed reply may unfold into gigabytes), and by the time it takes once the request is sent, however
// it trickles. A download through the queue opts out of both.
TEST_F(NetworkQueueTest, AnUploadsReplyIsBoundedByItsUnfoldedLengthAndItsTime) {
    // Text the server compresses: some hundred bytes on the wire, 200,000 once unfolded.
    server_.serve("/bomb", std::string(200'000, '0'));
    // Of a type the server does not compress, which would hold the bytes back.
    server_.serve("/trickle", testing::Reply{.body = R"({"status":1})",
                                             .contentType = "application/octet-stream",
                                             .trickleEvery = std::chrono::milliseconds(50)});
    NetworkQueue queue;
    // The first two requests are meant to fail, and neither failure should touch what else is in
    // the queue.
    queue.setShouldCancelAllRequestsOnFailure(false);
    queue.go();

    const auto bomb = request("/bomb");
    // The limit lies between the two lengths: far above the bytes on the wire, below the 200,000
    // unfolded. Only a count of the unfolded bytes can refuse this reply.
    bomb->setMaxReplyBytes(100'000);
    queue.addRequest(bomb);
    runUntil([&] { return delegate_->errors.size() == 1; });
    ASSERT_EQ(delegate_->errors.size(), 1U) << "a reply that unfolds past the limit is refused";
    EXPECT_EQ(delegate_->errors.back(), HttpError::kDataLengthExceedsMaximum);
    // Pieces may reach the delegate before the refusal, but together not more than the limit.
    EXPECT_LE(delegate_->data.size(), 100'000U);
    // Confirms that the request offered gzip, without which the server would have had no reason to
    // compress.
    EXPECT_NE(server_.requestsFor("/bomb").at(0).header("Accept-Encoding").find("gzip"), std::string::npos);

    const auto trickled = request("/trickle");
    trickled->setTimeoutInterval(Duration(1.0));
    const auto started = std::chrono::steady_clock::now();
    queue.addRequest(trickled);
    runUntil([&] { return delegate_->errors.size() == 2; });
    ASSERT_EQ(delegate_->errors.size(), 2U) << "a reply that never ends runs out of time";
    EXPECT_EQ(delegate_->errors.back(), HttpError::kTimedOut);
    // runUntil() itself waits up to 15 seconds, so this tighter bound shows that the request's
    // limit of one second ended it, with room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

    // Unbounded, the same unfolded reply is taken whole.
    const auto download = request("/bomb");
    download->setRequestMethod("GET");
    download->setReplyBounded(false);
    // Sets the same limit that refused the first request, to show that it has no effect once the
    // reply is unbounded.
    download->setMaxReplyBytes(100'000);
    queue.addRequest(download);
    runUntil([&] { return delegate_->finished == 1; });
    EXPECT_EQ(download->responseText().size(), 200'000U);
}

}  // namespace
}  // namespace vorn::platform
