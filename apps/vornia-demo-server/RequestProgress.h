// How far a request has come in the bytes a connection has sent so far: the header gate holds a
// connection until its request is whole, header and body, so that a worker never waits for a client.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorn::demo {

enum class RequestProgress {
    Header,  // the header has not come whole
    Body,    // the header has, the body (by its Content-Length or its chunks) not yet
    Whole,   // everything has come, or the body is one the library refuses unread (too large, malformed)
};

// `largestBody` is the most the server takes: a longer body is Whole at once, for the library to refuse.
RequestProgress requestProgressOf(std::string_view bytes, std::size_t largestBody);

// Where the header ends (after its blank line; a line may end in a bare line feed, as the HTTP library
// reads it), or npos while it has not come whole.
std::size_t headerEndOf(std::string_view bytes);

}  // namespace vorn::demo
