// When the header gate lets a request go to a worker: only once it has come whole, or when the library
// would refuse its body unread.
#include <gtest/gtest.h>

#include <string>

#include "apps/vornia-demo-server/RequestProgress.h"

namespace vorn::demo {
namespace {

constexpr std::size_t kLargest = 100;

struct ProgressCase {
    const char* what;
    std::string bytes;
    RequestProgress expected;
};

TEST(RequestProgressTest, ARequestIsWholeOnceItsHeaderAndBodyHaveCome) {
    const std::string post = "POST /Vornia/a.action HTTP/1.1\r\nHost: h\r\n";
    const ProgressCase cases[] = {
        {"nothing yet", "", RequestProgress::Header},
        {"half a header", "GET /Vornia/a.action HTTP/1.1\r\nHost: h\r\n", RequestProgress::Header},
        {"a header without a body", "GET / HTTP/1.1\r\nHost: h\r\n\r\n", RequestProgress::Whole},
        {"lines ending in bare line feeds", "GET / HTTP/1.1\nHost: h\n\n", RequestProgress::Whole},
        {"part of a body", post + "Content-Length: 5\r\n\r\nabc", RequestProgress::Body},
        {"the whole body", post + "content-length:  5 \r\n\r\nabcde", RequestProgress::Whole},
        {"the body and the next request", post + "Content-Length: 1\r\n\r\naGET", RequestProgress::Whole},
        {"a body larger than taken", post + "Content-Length: 101\r\n\r\n", RequestProgress::Whole},
        {"a length that is no number", post + "Content-Length: five\r\n\r\n", RequestProgress::Whole},
        {"a length in a value, not a field", "GET /?Content-Length:%209 HTTP/1.1\r\n\r\n",
         RequestProgress::Whole},
        {"chunks under way", post + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", RequestProgress::Body},
        {"a chunk cut short", post + "Transfer-Encoding: chunked\r\n\r\na\r\nabc", RequestProgress::Body},
        {"the last chunk without its blank line",
         post + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n", RequestProgress::Body},
        {"every chunk", post + "Transfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n0\r\n\r\n",
         RequestProgress::Whole},
        {"every chunk and a trailer", post + "Transfer-Encoding: chunked\r\n\r\n0\r\nX: y\r\n\r\n",
         RequestProgress::Whole},
        {"a trailer under way", post + "Transfer-Encoding: chunked\r\n\r\n0\r\nX: y\r\n",
         RequestProgress::Body},
        {"chunks larger than taken", post + "Transfer-Encoding: chunked\r\n\r\n65\r\n",
         RequestProgress::Whole},
        {"a chunk size that is no number", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
         RequestProgress::Whole},
    };
    for (const ProgressCase& each : cases) {
        EXPECT_EQ(requestProgressOf(each.bytes, kLargest), each.expected) << each.what;
    }
}

}  // namespace
}  // namespace vorn::demo
