#include "Platform/Net/ContentDecoding.h"

#include "Platform/Foundation/Strings.h"

namespace vorn::platform {
namespace {

// zlib's window of 32 KB; with 32 added a gzip or a zlib header is recognised, and a negative value
// reads raw deflate data without a header.
constexpr int kWindowBits = 15;
constexpr int kAnyHeader = 32;

}  // namespace

std::optional<ContentEncoding> contentEncodingNamed(std::string_view value) {
    std::optional<ContentEncoding> found = ContentEncoding::Identity;
    for (const std::string& part : split(value, ",")) {
        const std::string name = toLower(trimmedView(part));
        if (name.empty() || name == "identity") {
            continue;
        }
        if (*found != ContentEncoding::Identity) {
            return std::nullopt;  // folded twice
        }
        if (name == "gzip" || name == "x-gzip") {
            found = ContentEncoding::Gzip;
        } else if (name == "deflate") {
            found = ContentEncoding::Deflate;
        } else {
            return std::nullopt;
        }
    }
    return found;
}

ContentDecoder::ContentDecoder(ContentEncoding encoding) : encoding_(encoding) {}

ContentDecoder::~ContentDecoder() {
    if (started_) {
        inflateEnd(&stream_);
    }
}

bool ContentDecoder::start(int windowBits) {
    if (started_) {
        inflateEnd(&stream_);
    }
    stream_ = z_stream{};
    started_ = inflateInit2(&stream_, windowBits) == Z_OK;
    if (!started_) {
        problem_ = "no memory to unfold it";
    }
    return started_;
}

ContentDecoder::Outcome ContentDecoder::unfold(std::string_view folded,
                                               const std::function<bool(std::string_view)>& keep) {
    if (ended_ || folded.empty()) {
        return Outcome::Unfolded;
    }
    if (!started_ && !start(kWindowBits + kAnyHeader)) {
        return Outcome::Damaged;
    }
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(folded.data()));
    stream_.avail_in = static_cast<uInt>(folded.size());
    for (;;) {
        stream_.next_out = piece_.data();
        stream_.avail_out = static_cast<uInt>(piece_.size());
        const int status = inflate(&stream_, Z_NO_FLUSH);
        if (status == Z_DATA_ERROR && encoding_ == ContentEncoding::Deflate && !begun_) {
            // Some servers send "deflate" without its zlib header: read it again as raw deflate data.
            begun_ = true;
            if (!start(-kWindowBits)) {
                return Outcome::Damaged;
            }
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(folded.data()));
            stream_.avail_in = static_cast<uInt>(folded.size());
            continue;
        }
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            problem_ = stream_.msg != nullptr ? stream_.msg : "the folded data is broken";
            return Outcome::Damaged;
        }
        begun_ = true;
        const std::size_t produced = piece_.size() - stream_.avail_out;
        if (produced > 0 && !keep({reinterpret_cast<const char*>(piece_.data()), produced})) {
            return Outcome::Stopped;
        }
        if (status == Z_STREAM_END) {
            ended_ = true;
            return Outcome::Unfolded;
        }
        // Done once every byte is taken and nothing more waits to come out (a full piece may have more).
        if (status == Z_BUF_ERROR || (stream_.avail_in == 0 && stream_.avail_out > 0)) {
            return Outcome::Unfolded;
        }
    }
}

}  // namespace vorn::platform
