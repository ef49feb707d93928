// The HTTP library listens with a queue of five pending connections. A client that opens more at once
// (the application's start-up requests, eight in flight) overflows it, and the kernel drops the extra
// connection requests, which the client sends again only after a second.
#pragma once

namespace vorn::demo {

// Widens the queue of the socket listening on `port` in this process to the system's maximum; answers
// whether such a socket was found.
bool widenListenQueue(int port);

}  // namespace vorn::demo
