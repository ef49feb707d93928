#include <thread>

#include "Platform/Net/TransferClient.h"
#include "tests/Net/NetTest.h"

namespace vorn::platform {
namespace {

using testing::NetTest;
using TransferClientTest = NetTest;

// Starts one transfer and runs the loop until it has finished; answers its result.
TransferResult exchange(TransferClient& client, TransferRequest request) {
    std::optional<TransferResult> result;
    client.start(std::move(request), {.finished = [&](TransferResult finished) {
                     result = std::move(finished);
                 }});
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return result.has_value(); }, Duration(15)));
    return result.value_or(TransferResult{});
}

// One transfer after the other takes up the handle the one before it left: nothing of that one's request
// may come along.
TEST_F(TransferClientTest, ATransferTakesNothingFromTheOneBeforeIt) {
    server_.serve("/echo", "0123456789");
    TransferClient client;

    const TransferResult posted =
        exchange(client, {.method = "POST",
                          .url = server_.url("/echo"),
                          .headers = {"X-Trace: first", "Content-Type: application/x-www-form-urlencoded"},
                          .body = "name=value"});
    EXPECT_EQ(posted.body, "0123456789");
    const TransferResult limited = exchange(client, {.url = server_.url("/echo"), .maxBodyBytes = 4});
    ASSERT_TRUE(limited.error.has_value());
    EXPECT_EQ(limited.error->code, HttpError::kDataLengthExceedsMaximum);
    const TransferResult plain = exchange(client, {.url = server_.url("/echo")});
    EXPECT_FALSE(plain.error.has_value());
    EXPECT_EQ(plain.body, "0123456789");

    const auto requests = server_.requestsFor("/echo");
    ASSERT_EQ(requests.size(), 3U);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("X-Trace"), "first");
    EXPECT_EQ(requests[0].queryValue("name"), "value");
    EXPECT_EQ(requests[2].method, "GET");
    EXPECT_EQ(requests[2].header("X-Trace"), "");
    EXPECT_TRUE(requests[2].query.empty());
}

TEST_F(TransferClientTest, ATransferStartedOnAnotherThreadReportsOnTheLoopThread) {
    server_.serve("/echo", "reply");
    TransferClient client;
    std::optional<std::thread::id> reportedOn;
    std::thread([&] {
        client.start({.url = server_.url("/echo")}, {.finished = [&](const TransferResult&) {
                         reportedOn = std::this_thread::get_id();
                     }});
    }).join();
    runUntil([&] { return reportedOn.has_value(); });
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace vorn::platform
