// Replies the server folds (gzip, deflate): unfolded as they are counted, so that what a small folded
// body unfolds into is never kept before the limits could refuse it.
#include <malloc.h>
#include <zlib.h>

#include "Platform/Net/TransferClient.h"
#include "tests/Net/NetTest.h"

namespace vorn::platform {
namespace {

using testing::NetTest;
using FoldedReplyTest = NetTest;

// `text` folded with zlib: `windowBits` 15 + 16 gives gzip, 15 zlib's own wrapping, -15 raw deflate.
std::string folded(std::string_view text, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A reply of a type the test server does not fold again, folded as `encoding` says.
testing::Reply foldedReply(std::string body, const std::string& encoding) {
    return testing::Reply{.body = std::move(body),
                          .contentType = "application/octet-stream",
                          .headers = {{"Content-Encoding", encoding}}};
}

// The bytes the process's heap holds.
std::size_t heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Every encoding a transfer offers unfolds, whichever way the server wraps it; an encoding the device
// does not read, a body folded twice or folded data that is broken fail the transfer as content that
// cannot be decoded.
TEST_F(FoldedReplyTest, AFoldedBodyUnfoldsOrFailsAsContentThatCannotBeDecoded) {
    const std::string text = "folded " + std::string(100'000, 'x') + " text";
    std::string broken = folded(text, 15 + 16);
    broken.replace(20, 8, "brokenXX");
    const struct {
        const char* encoding;
        std::string body;
        bool unfolds;
    } cases[] = {
        {"gzip", folded(text, 15 + 16), true},
        {"x-gzip", folded(text, 15 + 16), true},
        {"deflate", folded(text, 15), true},
        {"deflate", folded(text, -15), true},  // without zlib's wrapping, as some servers send it
        {"identity", text, true},
        {"br", folded(text, 15 + 16), false},
        {"gzip, gzip", folded(folded(text, 15 + 16), 15 + 16), false},
        {"gzip", broken, false},
    };
    TransferClient client;
    for (const auto& [encoding, body, unfolds] : cases) {
        SCOPED_TRACE(encoding);
        server_.serve("/folded", foldedReply(body, encoding));
        std::size_t longestPiece = 0;
        std::optional<TransferResult> result;
        client.start(
            {.url = server_.url("/folded")},
            {.receivedData =
                 [&](std::string_view piece) { longestPiece = std::max(longestPiece, piece.size()); },
             .finished =
                 [&](TransferResult finished) {
                     result = std::move(finished);
                 }});
        runUntil([&] { return result.has_value(); });
        if (unfolds) {
            EXPECT_FALSE(result->error.has_value()) << result->error->description;
            EXPECT_EQ(result->body, text);
            EXPECT_LE(longestPiece, 16U * 1024);
        } else {
            ASSERT_TRUE(result->error.has_value());
            EXPECT_EQ(result->error->code, HttpError::kCannotDecodeContentData);
            EXPECT_TRUE(result->body.empty());
        }
    }
}

// A transfer whose folded body waits for room in its bound of bytes in flight keeps only the piece that
// came folded, never what it unfolds into (a piece of 16 KB of zeros unfolds into 16 MB); once it goes on
// it counts what unfolds against its limits piece by piece, and is refused past them.
TEST_F(FoldedReplyTest, AFoldedBodyWaitingForRoomKeepsOnlyWhatCameFolded) {
    server_.stallPartWay("/held.jpg", std::string(800'000, 'h'), 100'000);
    server_.serve("/bomb.jpg", foldedReply(folded(std::string(64 << 20, '\0'), 15 + 16), "gzip"));
    const auto bound = std::make_shared<BytesInFlight>(450'000);
    TransferClient client;
    std::optional<TransferResult> held;
    const TransferClient::TransferId heldId = client.start(
        {.url = server_.url("/held.jpg"), .bytesInFlight = bound}, {.finished = [&](TransferResult finished) {
            held = std::move(finished);
        }});
    runUntil([&] { return bound->held() == 800'000; });

    const std::size_t heapBefore = heapBytes();
    std::optional<TransferResult> bomb;
    client.start({.url = server_.url("/bomb.jpg"), .maxBodyBytes = 2'000'000, .bytesInFlight = bound},
                 {.finished = [&](TransferResult finished) {
                     bomb = std::move(finished);
                 }});
    runUntil([&] { return server_.requestsFor("/bomb.jpg").size() == 1; });
    RunLoop::main().runUntil([] { return false; }, Duration(0.3));
    EXPECT_FALSE(bomb.has_value());  // waiting, not refused
    EXPECT_EQ(bound->held(), 800'000U);
    const std::size_t heapWhileWaiting = heapBytes();
    EXPECT_LT(heapWhileWaiting, heapBefore + 2'000'000)
        << "the waiting transfer kept what its body unfolds into";

    client.cancel(heldId);
    runUntil([&] { return held.has_value() && bomb.has_value(); });
    ASSERT_TRUE(bomb->error.has_value());
    EXPECT_EQ(bomb->error->code, HttpError::kDataLengthExceedsMaximum);
    EXPECT_EQ(bound->held(), 0U);
}

}  // namespace
}  // namespace vorn::platform
