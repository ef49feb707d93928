// How far a request has come in the bytes a connection has sent so far: the header gate holds a
// connection until its request is whole, header and body, so that a worker never waits for a client, and
// refuses a body larger than the server takes as soon as its length or its chunks' sizes say so, before
// the rest of it comes.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorn::demo {

enum class RequestProgress {
    Header,    // the header has not come whole
    Body,      // the header has, the body (by its Content-Length or its chunks) not yet
    Whole,     // everything has come, or the body is malformed (the library refuses it)
    TooLarge,  // the body is larger than the server takes: refused with none of it read
    TooBusy,   // the bodies under way hold all the server takes at once: refused with none of it read
};

struct RequestExtent {
    RequestProgress progress = RequestProgress::Header;
    // Once settled: the bytes a worker reads for the request. The header and the body as their fields
    // frame it (a body with no length, or a malformed one, is empty); the header alone for a body that is
    // refused. The bytes after them are the next request's.
    std::size_t length = 0;
};

// Whole, TooLarge or TooBusy: a worker may take the request.
bool isSettled(RequestProgress progress);

// `largestBody` is the most the server takes.
RequestExtent requestExtentOf(std::string_view bytes, std::size_t largestBody);

// The most the body of the request whose header this is may hold once it has come: its length, the
// largest the server takes for chunks (whose sizes show only as they come), nothing without a body.
std::size_t bodyBytesOf(std::string_view header, std::size_t largestBody);

// Whether the client waits for "100 Continue" before it sends the body: `Expect: 100-continue` in an
// HTTP/1.1 request (a client of HTTP/1.0 knows no interim answer).
bool expectsContinue(std::string_view header);

// TooLarge or TooBusy: refused with its body unread; the connection ends with the refusal.
bool isRefused(RequestProgress progress);

// Where the header ends (after its blank line; a line may end in a bare line feed, as the HTTP library
// reads it), or npos while it has not come whole.
std::size_t headerEndOf(std::string_view bytes);

}  // namespace vorn::demo
