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
};

struct RequestExtent {
    RequestProgress progress = RequestProgress::Header;
    // Once Whole or TooLarge: the bytes a worker reads for the request. The header and the body as their
    // fields frame it (a body with no length, or a malformed one, is empty); the header alone for a body
    // that is too large. The bytes after them are the next request's.
    std::size_t length = 0;
};

// Whole or TooLarge: a worker may take the request.
bool isSettled(RequestProgress progress);

// `largestBody` is the most the server takes.
RequestExtent requestExtentOf(std::string_view bytes, std::size_t largestBody);

// Where the header ends (after its blank line; a line may end in a bare line feed, as the HTTP library
// reads it), or npos while it has not come whole.
std::size_t headerEndOf(std::string_view bytes);

}  // namespace vorn::demo
