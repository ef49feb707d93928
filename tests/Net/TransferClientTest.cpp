#include <map>
#include <thread>

#include "Platform/Net/TransferClient.h"
#include "Platform/Net/TransferDriver.h"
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

// Each transfer's whole exchange has its own limit, counted from its start: one that ends in time is left
// alone, one that runs over ends as timed out, whatever the limits of those under way beside it (the one
// with the earliest limit ends first here, and the next limit still counts).
TEST_F(TransferClientTest, EachTransferRunsOutOfItsOwnLimit) {
    server_.serve("/echo", "0123456789");
    server_.answerSlowly("/slow", "late", std::chrono::milliseconds(400));
    server_.answerSlowly("/slower", "too late", std::chrono::milliseconds(3000));
    TransferClient client;
    std::map<std::string, TransferResult> results;
    const auto start = [&](const std::string& name, const std::string& path, double limit) {
        client.start({.url = server_.url(path), .timeout = Duration(limit)},
                     {.finished = [&results, name](TransferResult result) {
                         results[name] = std::move(result);
                     }});
    };
    start("quick", "/echo", 1.0);
    start("over", "/slower", 1.1);
    start("within", "/slow", 10);
    start("unlimited", "/slow", 0);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return results.size() == 4; }, Duration(15)));

    EXPECT_FALSE(results["quick"].error.has_value());
    EXPECT_EQ(results["quick"].body, "0123456789");
    ASSERT_TRUE(results["over"].error.has_value());
    EXPECT_EQ(results["over"].error->code, HttpError::kTimedOut);
    for (const char* name : {"within", "unlimited"}) {
        EXPECT_FALSE(results[name].error.has_value()) << name;
        EXPECT_EQ(results[name].body, "late") << name;
    }
}

// A kept handle is set again only where the next transfer differs: whether to follow a redirect goes with
// each transfer, either way.
TEST_F(TransferClientTest, EachTransferFollowsRedirectsOrNotAsItAsks) {
    server_.serve("/echo", "0123456789");
    server_.serve("/moved", testing::Reply{.status = 302, .body = "", .headers = {{"Location", "/echo"}}});
    TransferClient client;

    for (const bool follows : {false, true, false, true}) {
        SCOPED_TRACE(follows);
        const TransferResult result =
            exchange(client, {.url = server_.url("/moved"), .followRedirects = follows});
        EXPECT_FALSE(result.error.has_value());
        EXPECT_EQ(result.status, follows ? 200 : 302);
        EXPECT_EQ(result.body, follows ? "0123456789" : "");
    }
}

// A handle keeps its options between transfers; whatever one transfer sets, the next must not inherit.
TEST_F(TransferClientTest, AFormAMethodOfItsOwnOrALimitIsNotCarriedIntoTheNextTransfer) {
    server_.serve("/echo", "0123456789");
    server_.answerSlowly("/slow", "late", std::chrono::milliseconds(400));
    TransferClient client;

    exchange(client, {.method = "POST",
                      .url = server_.url("/echo"),
                      .formParts = {{.name = "part", .value = "form value"}}});
    exchange(client, {.url = server_.url("/echo")});
    exchange(client, {.method = "DELETE", .url = server_.url("/echo")});
    exchange(client, {.url = server_.url("/echo")});
    const auto requests = server_.requestsFor("/echo");
    ASSERT_EQ(requests.size(), 4U);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].fields.at("part"), "form value");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_TRUE(requests[1].fields.empty());
    EXPECT_EQ(requests[2].method, "DELETE");
    EXPECT_EQ(requests[3].method, "GET");

    const TransferResult timedOut =
        exchange(client, {.url = server_.url("/slow"), .timeout = Duration(0.1), .idleTimeout = Duration(1)});
    ASSERT_TRUE(timedOut.error.has_value());
    EXPECT_EQ(timedOut.error->code, HttpError::kTimedOut);
    const TransferResult waited = exchange(client, {.url = server_.url("/slow"), .timeout = Duration(0)});
    EXPECT_FALSE(waited.error.has_value());
    EXPECT_EQ(waited.body, "late");
}

// A reply body its reader gave back lends its storage to the next long reply, not to a short one.
TEST_F(TransferClientTest, ALongReplyFillsTheStorageOfABodyGivenBack) {
    const std::string longText(40 * 1024, 'x');
    server_.serve("/long", longText);
    server_.serve("/short", "abc");
    TransferClient client;
    const SpareBodies& spares = TransferDriver::shared().spareBodies();

    TransferResult first = exchange(client, {.url = server_.url("/long")});
    ASSERT_EQ(first.body, longText);
    const std::size_t sparesBefore = spares.count();
    TransferClient::giveBackBody(std::move(first.body));
    EXPECT_EQ(spares.count(), sparesBefore + 1);

    EXPECT_EQ(exchange(client, {.url = server_.url("/short")}).body, "abc");
    EXPECT_EQ(spares.count(), sparesBefore + 1);
    EXPECT_EQ(exchange(client, {.url = server_.url("/long")}).body, longText);
    EXPECT_EQ(spares.count(), sparesBefore);
}

// A long body takes the storage its announced length needs at once, not growing by doubling (each step a
// copy of what came, and at the end up to twice the storage the body needs).
TEST_F(TransferClientTest, ALongReplyIsReadIntoStorageOfItsAnnouncedLength) {
    const std::string photo(3'000'000, 'p');  // longer than any body given back is kept
    server_.serve("/photo.jpg", photo);
    TransferClient client;
    const TransferResult result =
        exchange(client, {.url = server_.url("/photo.jpg"), .maxBodyBytes = 4'000'000});
    ASSERT_EQ(result.body.size(), photo.size());
    EXPECT_EQ(result.body.capacity(), photo.size());
}

// Transfers sharing a bound of bytes in flight: a body counts for its announced length from its first
// piece (a body alone fits whatever its length); one that does not fit waits, paused, and finishes once
// bytes are given back. A finished body stays counted while its result holds it; a cancelled one not.
TEST_F(TransferClientTest, ABodyThatDoesNotFitTheBytesInFlightWaitsUntilBytesAreGivenBack) {
    server_.stallPartWay("/held.jpg", std::string(800'000, 'h'), 100'000);
    server_.serve("/next.jpg", std::string(400'000, 'n'));
    const auto bound = std::make_shared<BytesInFlight>(450'000);
    TransferClient client;
    std::optional<TransferResult> held;
    const TransferClient::TransferId heldId = client.start(
        {.url = server_.url("/held.jpg"), .bytesInFlight = bound}, {.finished = [&](TransferResult finished) {
            held = std::move(finished);
        }});
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return bound->held() == 800'000; }, Duration(15)));

    std::optional<TransferResult> next;
    client.start({.url = server_.url("/next.jpg"), .bytesInFlight = bound},
                 {.finished = [&](TransferResult finished) {
                     next = std::move(finished);
                 }});
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return server_.requestsFor("/next.jpg").size() == 1; }, Duration(15)));
    RunLoop::main().runUntil([] { return false; }, Duration(0.3));
    EXPECT_FALSE(next.has_value());  // waiting, not refused
    EXPECT_EQ(bound->held(), 800'000U);

    client.cancel(heldId);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return held.has_value() && next.has_value(); }, Duration(15)));
    EXPECT_FALSE(next->error.has_value());
    EXPECT_EQ(next->body, std::string(400'000, 'n'));
    EXPECT_EQ(bound->held(), 400'000U);  // the cancelled body's bytes are back; the finished one's held
    next.reset();
    EXPECT_EQ(bound->held(), 0U);
}

// However a transfer with a bound ends, the bytes its body was counted for are given back: at once when
// it fails, and with the last copy of its result when it succeeds.
TEST_F(TransferClientTest, EveryEndOfATransferGivesItsBytesInFlightBack) {
    server_.serve("/fits.jpg", std::string(300'000, 'f'), "image/jpeg");  // not compressed: counted as it is
    server_.stallPartWay("/stalls.jpg", std::string(300'000, 's'), 100'000);
    server_.serve("/missing.jpg", testing::Reply{404, std::string(1'000, 'm'), "image/jpeg", {}, {}, false});
    const auto bound = std::make_shared<BytesInFlight>(450'000);
    TransferClient client;
    const struct {
        const char* path;
        bool fails;
    } cases[] = {
        {"/fits.jpg", false},
        {"/stalls.jpg", true},    // runs out of its time part-way, its length counted
        {"/missing.jpg", false},  // a failure status is a reply like any other
    };
    for (const auto& [path, fails] : cases) {
        SCOPED_TRACE(path);
        std::optional<TransferResult> result =
            exchange(client, {.url = server_.url(path), .timeout = Duration(0.5), .bytesInFlight = bound});
        EXPECT_EQ(result->error.has_value(), fails);
        EXPECT_EQ(bound->held(), result->body.size());
        const TransferResult copy = *result;
        result.reset();
        EXPECT_EQ(bound->held(), copy.body.size());  // a copy of the result holds the bytes too
    }
    EXPECT_EQ(bound->held(), 0U);
}

// A reader of the body alone leaves the header fields uncollected, unless a callback reads them.
TEST_F(TransferClientTest, HeaderFieldsAreCollectedOnlyWhenSomethingReadsThem) {
    server_.serve("/echo", "0123456789");
    TransferClient client;
    struct Case {
        bool keepsHeaders;
        bool hasHeaderCallback;
        bool collected;
    };
    for (const Case& sample : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << "keeps " << sample.keepsHeaders << ", callback " << sample.hasHeaderCallback);
        std::optional<TransferResult> result;
        std::optional<HeaderFields> reported;
        TransferCallbacks callbacks{.finished = [&](TransferResult finished) {
            result = std::move(finished);
        }};
        if (sample.hasHeaderCallback) {
            callbacks.receivedHeaders = [&](long, const HeaderFields& headers) {
                reported = headers;
            };
        }
        client.start({.url = server_.url("/echo"), .keepsHeaders = sample.keepsHeaders},
                     std::move(callbacks));
        runUntil([&] { return result.has_value(); });
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, "0123456789");
        EXPECT_EQ(result->headers.contains("content-type"), sample.collected);
        EXPECT_EQ(reported.has_value(), sample.hasHeaderCallback);
    }
}

// A transfer's end reaches its client after every piece reported before it, and the client may start its
// next transfer from there.
TEST_F(TransferClientTest, TheEndComesAfterThePiecesAndMayStartTheNextTransfer) {
    const std::string longText(300 * 1024, 'y');
    server_.serve("/long", longText);
    server_.serve("/short", "abc");
    TransferClient client;
    std::vector<std::string> events;
    std::string pieces;
    client.start(
        {.url = server_.url("/long")},
        {.receivedData =
             [&](std::string_view piece) {
                 pieces.append(piece);
                 if (events.empty() || events.back() != "piece") {
                     events.emplace_back("piece");
                 }
             },
         .finished =
             [&](TransferResult result) {
                 events.emplace_back(result.body == pieces ? "end after all pieces" : "end too early");
                 client.start({.url = server_.url("/short")}, {.finished = [&](TransferResult next) {
                                  events.push_back("next: " + next.body);
                              }});
             }});

    runUntil([&] { return events.size() == 3; });
    EXPECT_EQ(events, (std::vector<std::string>{"piece", "end after all pieces", "next: abc"}));
}

TEST(SpareBodiesTest, KeepsOnlyStorageWorthKeepingAndNoMoreThanItsShare) {
    SpareBodies spares;
    const auto bodyOfCapacity = [](std::size_t capacity) {
        std::string body;
        body.reserve(capacity);
        body = "content";
        return body;
    };
    spares.giveBack(bodyOfCapacity(SpareBodies::kLeastKeptCapacity / 2));
    spares.giveBack(bodyOfCapacity(SpareBodies::kMostKeptCapacity * 2));
    EXPECT_EQ(spares.count(), 0U);
    for (std::size_t i = 0; i < SpareBodies::kMostKept + 2; ++i) {
        spares.giveBack(bodyOfCapacity(SpareBodies::kLeastKeptCapacity));
    }
    EXPECT_EQ(spares.count(), SpareBodies::kMostKept);
    const std::string taken = spares.take();
    EXPECT_TRUE(taken.empty());
    EXPECT_GE(taken.capacity(), SpareBodies::kLeastKeptCapacity);
    EXPECT_EQ(spares.count(), SpareBodies::kMostKept - 1);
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
