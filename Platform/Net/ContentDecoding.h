// Reply bodies the server folded ("gzip" or "deflate", the encodings every transfer offers), unfolded
// here rather than by curl: curl unfolds the whole piece it read before the body's reader sees any of
// it, and keeps all it unfolded while the transfer waits for room, so a small piece that unfolds into
// gigabytes would be kept before anything could count it. Unfolded here, each piece is counted (and may
// be refused) before it is kept, and a transfer that waits keeps only the folded piece it read.
#pragma once

#include <zlib.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

enum class ContentEncoding { Identity, Gzip, Deflate };

// The encoding a reply's "Content-Encoding" value names ("identity" and no value: none); none when it
// names one the device does not read, or folds the body more than once.
std::optional<ContentEncoding> contentEncodingNamed(std::string_view value);

class ContentDecoder {
  public:
    // Most bytes handed over at once: what curl hands a body's reader at most.
    static constexpr std::size_t kPieceBytes = 16 * 1024;

    enum class Outcome {
        Unfolded,  // all of the input, as far as it goes (the body's end may come in a later piece)
        Stopped,   // the reader refused a piece
        Damaged,   // the folded data is broken: `problem` says how
    };

    explicit ContentDecoder(ContentEncoding encoding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // Unfolds the next folded bytes, handing what they unfold into to `keep` piece by piece, no piece
    // longer than kPieceBytes; stops as soon as `keep` answers false. Bytes after the folded data's end
    // are ignored.
    Outcome unfold(std::string_view folded, const std::function<bool(std::string_view)>& keep);
    const std::string& problem() const { return problem_; }

  private:
    bool start(int windowBits);

    ContentEncoding encoding_;
    z_stream stream_{};
    bool started_ = false;
    bool begun_ = false;  // some folded data was taken
    bool ended_ = false;
    std::string problem_;
    std::array<unsigned char, kPieceBytes> piece_{};
};

}  // namespace vorn::platform
