#include "apps/vornia-demo-server/RequestProgress.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "Platform/Foundation/Strings.h"

namespace vorn::demo {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The value of the header field `name` (matched without regard to case), without its surrounding blanks.
std::optional<std::string_view> fieldOf(std::string_view header, std::string_view name) {
    std::size_t start = header.find('\n');  // the request line is no field
    while (start != kNone && start + 1 < header.size()) {
        const std::size_t end = header.find('\n', start + 1);
        const std::string_view line = header.substr(start + 1, end == kNone ? kNone : end - start - 1);
        const std::size_t colon = line.find(':');
        if (colon != kNone && platform::toLower(line.substr(0, colon)) == name) {
            return platform::trimmedView(line.substr(colon + 1));
        }
        start = end;
    }
    return std::nullopt;
}

std::optional<std::size_t> numberOf(std::string_view text, int base) {
    std::size_t value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || problem != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A chunked body: chunks of a hexadecimal size line and that many bytes, up to the chunk of size 0 and
// the trailer's blank line. The extent is the body's own.
RequestExtent chunkedExtentOf(std::string_view body, std::size_t largestBody) {
    std::size_t at = 0;
    std::size_t total = 0;
    for (;;) {
        const std::size_t lineEnd = body.find('\n', at);
        if (lineEnd == kNone) {
            return {RequestProgress::Body};
        }
        std::string_view sizeText = body.substr(at, lineEnd - at);
        sizeText = platform::trimmedView(sizeText.substr(0, sizeText.find(';')));
        const auto size = numberOf(sizeText, 16);
        if (!size) {
            return {RequestProgress::Whole, 0};  // malformed: the library refuses it
        }
        if (*size > largestBody - std::min(total, largestBody)) {
            return {RequestProgress::TooLarge, 0};
        }
        at = lineEnd + 1;
        if (*size == 0) {
            // The trailer's fields, if any, end with a blank line as a header does.
            const std::size_t trailerEnd = headerEndOf("\n" + std::string(body.substr(at)));
            return trailerEnd == kNone ? RequestExtent{RequestProgress::Body}
                                       : RequestExtent{RequestProgress::Whole, at + trailerEnd - 1};
        }
        total += *size;
        at += *size + 2;  // the data and its line break
        if (at > body.size()) {
            return {RequestProgress::Body};
        }
    }
}

// How a header frames its body: in chunks, by its length, or not at all (no body).
struct BodyFraming {
    bool chunked = false;
    std::optional<std::size_t> length;
};

BodyFraming framingOf(std::string_view header) {
    if (const auto coding = fieldOf(header, "transfer-encoding")) {
        // Only chunks are framed; the library reads no other coding.
        return {platform::contains(platform::toLower(*coding), "chunked"), std::nullopt};
    }
    const auto lengthText = fieldOf(header, "content-length");
    return {false, lengthText ? numberOf(*lengthText, 10) : std::nullopt};
}

// The extent of the body the header frames, from the header's end.
RequestExtent bodyExtentOf(std::string_view header, std::string_view body, std::size_t largestBody) {
    const BodyFraming framing = framingOf(header);
    if (framing.chunked) {
        return chunkedExtentOf(body, largestBody);
    }
    const auto length = framing.length;
    if (!length) {
        return {RequestProgress::Whole, 0};  // a request without a length, or with another coding, has none
    }
    if (*length > largestBody) {
        return {RequestProgress::TooLarge, 0};
    }
    return body.size() >= *length ? RequestExtent{RequestProgress::Whole, *length}
                                  : RequestExtent{RequestProgress::Body};
}

}  // namespace

std::size_t headerEndOf(std::string_view bytes) {
    const std::size_t crlf = bytes.find("\n\r\n");
    // A bare blank line counts only before the first full one: a large body is not searched again and
    // again while it comes.
    const std::size_t lf = bytes.substr(0, crlf).find("\n\n");
    if (lf != kNone) {
        return lf + 2;
    }
    return crlf == kNone ? kNone : crlf + 3;
}

bool isSettled(RequestProgress progress) {
    return progress != RequestProgress::Header && progress != RequestProgress::Body;
}

bool isRefused(RequestProgress progress) {
    return progress == RequestProgress::TooLarge || progress == RequestProgress::TooBusy;
}

std::size_t bodyBytesOf(std::string_view header, std::size_t largestBody) {
    const BodyFraming framing = framingOf(header);
    return framing.chunked ? largestBody : std::min(framing.length.value_or(0), largestBody);
}

bool expectsContinue(std::string_view header) {
    const std::string_view requestLine = header.substr(0, header.find('\n'));
    const auto expectation = fieldOf(header, "expect");
    return platform::contains(requestLine, "HTTP/1.1") && expectation &&
           platform::toLower(*expectation) == "100-continue";
}

RequestExtent requestExtentOf(std::string_view bytes, std::size_t largestBody) {
    const std::size_t headerEnd = headerEndOf(bytes);
    if (headerEnd == kNone) {
        return {RequestProgress::Header};
    }
    RequestExtent extent = bodyExtentOf(bytes.substr(0, headerEnd), bytes.substr(headerEnd), largestBody);
    extent.length += isSettled(extent.progress) ? headerEnd : 0;
    return extent;
}

}  // namespace vorn::demo
