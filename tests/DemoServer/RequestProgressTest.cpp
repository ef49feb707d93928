// When the header gate lets a request go to a worker, and how many of its bytes the worker reads: once
// it has come whole, or at once when its body is larger than the server takes.
#include <gtest/gtest.h>

#include <string>

#include "apps/vornia-demo-server/RequestProgress.h"

namespace vorn::demo {
namespace {

// Small enough for rows to spell out both sides of the limit. Chunk sizes are hexadecimal, so 32
// stands for 50 bytes, 33 for 51 and 65 for 101: two chunks of 32 add up to exactly 100 and are
// taken, while 32 followed by 33 makes 101 and is too large.
constexpr std::size_t kLargest = 100;

struct ExtentCase {
    const char* what;
    std::string bytes;
    // Header and Body mean more bytes must come before a worker gets the request; Whole and
    // TooLarge let it go.
    RequestProgress expected;
    // Counted from the request's first byte, header included. Rows still waiting leave it at zero,
    // as the loop does not compare it for them.
    std::size_t length = 0;  // read by a worker, once settled
};

// Bytes that came after the request's end stay out of the length, so the next request on the
// connection is not read as part of this one.
TEST(RequestProgressTest, ARequestIsSettledOnceItsHeaderAndBodyHaveComeOrItsBodyIsTooLarge) {
    const std::string post = "POST /Vornia/a.action HTTP/1.1\r\nHost: h\r\n";  // 41 bytes
    // The blank line is already here, so a row that appends to it starts at the first chunk size.
    const std::string chunked = post + "Transfer-Encoding: chunked\r\n\r\n";   // 71 bytes
    const std::string hundred(100, 'x');
    const ExtentCase cases[] = {
        {"nothing yet", "", RequestProgress::Header},
        {"half a header", "GET /Vornia/a.action HTTP/1.1\r\nHost: h\r\n", RequestProgress::Header},
        {"a header without a body", "GET / HTTP/1.1\r\nHost: h\r\n\r\n", RequestProgress::Whole, 27},
        {"lines ending in bare line feeds", "GET / HTTP/1.1\nHost: h\n\n", RequestProgress::Whole, 24},
        {"part of a body", post + "Content-Length: 5\r\n\r\nabc", RequestProgress::Body},
        {"the whole body", post + "content-length:  5 \r\n\r\nabcde", RequestProgress::Whole, 69},
        {"the body and the next request", post + "Content-Length: 1\r\n\r\naGET", RequestProgress::Whole, 63},
        {"a body of the largest size", post + "Content-Length: 100\r\n\r\n" + hundred, RequestProgress::Whole,
         164},
        {"a body larger than taken, none of it come", post + "Content-Length: 101\r\n\r\n",
         RequestProgress::TooLarge, 64},
        {"a length that is no number", post + "Content-Length: five\r\n\r\n", RequestProgress::Whole, 65},
        {"a body without a length is empty", post + "\r\nabcdef", RequestProgress::Whole, 43},
        {"a coding the server does not frame", post + "Transfer-Encoding: gzip\r\n\r\nabc",
         RequestProgress::Whole, 68},
        {"a length in a value, not a field", "GET /?Content-Length:%209 HTTP/1.1\r\n\r\n",
         RequestProgress::Whole, 38},
        {"chunks under way", chunked + "3\r\nabc\r\n", RequestProgress::Body},
        {"a chunk cut short", chunked + "a\r\nabc", RequestProgress::Body},
        {"the last chunk without its blank line", chunked + "3\r\nabc\r\n0\r\n", RequestProgress::Body},
        {"every chunk", chunked + "3;x=y\r\nabc\r\n0\r\n\r\nGET", RequestProgress::Whole, 71 + 17},
        {"every chunk and a trailer", chunked + "0\r\nX: y\r\n\r\n", RequestProgress::Whole, 71 + 11},
        {"a trailer under way", chunked + "0\r\nX: y\r\n", RequestProgress::Body},
        {"chunks of the largest size",
         chunked + "32\r\n" + hundred.substr(50) + "\r\n32\r\n" + hundred.substr(50) + "\r\n0\r\n\r\n",
         RequestProgress::Whole, 71 + 117},
        {"a chunk larger than taken, none of it come", chunked + "65\r\n", RequestProgress::TooLarge, 71},
        {"chunks that pass the size taken together", chunked + "32\r\n" + hundred.substr(50) + "\r\n33\r\n",
         RequestProgress::TooLarge, 71},
        {"a chunk size that is no number", chunked + "zz\r\n", RequestProgress::Whole, 71},
    };
    for (const ExtentCase& each : cases) {
        SCOPED_TRACE(each.what);
        // The whole text is handed over at once and nothing carries over between rows, so each row
        // stands for a connection at one moment.
        const RequestExtent extent = requestExtentOf(each.bytes, kLargest);
        EXPECT_EQ(extent.progress, each.expected);
        // Asks the expected progress, not the answered one, so a wrong answer cannot skip the
        // length check.
        if (isSettled(each.expected)) {
            EXPECT_EQ(extent.length, each.length);
        }
    }
}

// What a header says of its body before any of it comes: the most it may hold (counted against what the
// bodies under way hold together), and whether the client waits for leave to send it.
TEST(RequestProgressTest, AHeaderSaysWhatItsBodyMayHoldAndWhetherItsClientWaitsToSendIt) {
    struct Case {
        const char* what;
        std::string header;
        // Never above kLargest: a stated 1000 counts as 100, and chunks, whose total is not known
        // from the header, count as the full 100.
        std::size_t bodyBytes;
        // True only for an HTTP/1.1 request whose Expect field says 100-continue, whatever its
        // letter case and the spaces around it. It does not depend on a body: one row waits with
        // no length given.
        bool waits;
    };
    const Case cases[] = {
        {"no body", "GET / HTTP/1.1\r\nHost: h\r\n\r\n", 0, false},
        {"a length", "POST / HTTP/1.1\r\nContent-Length: 42\r\n\r\n", 42, false},
        {"chunks: the most taken", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", kLargest, false},
        {"a length past the most taken", "POST / HTTP/1.1\r\nContent-Length: 1000\r\n\r\n", kLargest, false},
        {"waiting for leave", "POST / HTTP/1.1\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n", 5,
         true},
        {"waiting, the field's case aside", "POST / HTTP/1.1\r\nexpect:  100-Continue \r\n\r\n", 0, true},
        {"another expectation", "POST / HTTP/1.1\r\nExpect: something\r\n\r\n", 0, false},
        {"a client of HTTP/1.0, which knows no interim answer",
         "POST / HTTP/1.0\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n", 5, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Both functions get the header alone, up to its blank line, as neither may depend on body
        // bytes having come.
        EXPECT_EQ(bodyBytesOf(each.header, kLargest), each.bodyBytes);
        EXPECT_EQ(expectsContinue(each.header), each.waits);
    }
}

}  // namespace
}  // namespace vorn::demo
