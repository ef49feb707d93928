// The demo server's listening socket, bound by the server itself: the HTTP library's own binding sets
// SO_REUSEPORT, with which a second server started on the same port binds too, and the system splits the
// connections between the two. Bound here, a port in use is refused with the system's reason.
#pragma once

#include <string>

namespace vorn::demo {

struct ListeningSocket {
    int descriptor = -1;  // the caller owns it
    int port = 0;         // the port bound, also when a free one was asked for
};

// A socket listening on `host` (an IPv4 address) and `port` (0: a free one), with the longest queue of
// pending connections the system allows (the application opens eight at once when it starts). Throws
// std::runtime_error "cannot listen on HOST:PORT: REASON" with the system's reason.
ListeningSocket openListeningSocket(const std::string& host, int port);

}  // namespace vorn::demo
