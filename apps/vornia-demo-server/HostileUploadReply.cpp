#include "apps/vornia-demo-server/HostileUploadReply.h"

#include <httplib.h>
#include <zlib.h>

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace vorn::demo {
namespace {

// Zeros the bomb unfolds into: far past any limit of a reply, made once in a few hundred kilobytes.
constexpr std::size_t kBombUnfoldedBytes = 256 * 1024 * 1024;
// The trickle: one byte every half second, for at most ten minutes (a client that never gives up).
constexpr auto kTrickleEvery = std::chrono::milliseconds(500);
constexpr int kTrickledBytes = 1200;
constexpr std::string_view kTrickledReply = R"({"status":1,"url":"","msg":""})";

// The gzip stream of kBombUnfoldedBytes zeros, deflated from a small buffer over and over.
std::string gzipOfZeros() {
    z_stream stream{};
    // 15 + 16: a gzip header and trailer around the deflated data.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::array<unsigned char, 64 * 1024> zeros{};
    std::array<unsigned char, 64 * 1024> out{};
    std::string deflated;
    for (std::size_t fed = 0; fed < kBombUnfoldedBytes; fed += zeros.size()) {
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(zeros.size());
        const int flush = fed + zeros.size() >= kBombUnfoldedBytes ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            deflated.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return deflated;
}

}  // namespace

void answerWithGzipBomb(httplib::Response& response) {
    static const std::string bomb = gzipOfZeros();  // made once, on the first use
    response.set_header("Content-Encoding", "gzip");
    response.set_content(bomb, "application/octet-stream");  // a type the server does not compress again
}

void answerUploadHostilely(httplib::Response& response, MutationKind kind) {
    if (kind == MutationKind::UploadGzipBomb) {
        answerWithGzipBomb(response);
        return;
    }
    // Of a type the server does not compress, which would hold the bytes back until it has more.
    response.set_chunked_content_provider(
        "application/octet-stream", [sent = 0](std::size_t, httplib::DataSink& sink) mutable {
            std::this_thread::sleep_for(kTrickleEvery);
            if (sent >= kTrickledBytes) {
                return false;  // the connection closes without the reply's end
            }
            const char next = kTrickledReply[static_cast<std::size_t>(sent++) % (kTrickledReply.size() - 1)];
            return sink.write(&next, 1);
        });
}

}  // namespace vorn::demo
