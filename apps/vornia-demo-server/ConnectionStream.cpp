/*
 * Presents one framed request of a connection to the HTTP library. Reads copy from the bytes
 * already pending and move an offset; writes wait for the socket and then send. Reading beyond the
 * request yields end of input and is remembered, and destroying the stream ends the request on the
 * connection.
 */
#include "apps/vornia-demo-server/ConnectionStream.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorn::demo {
namespace {

bool waitFor(int socket, short events, std::chrono::milliseconds timeout) {
    pollfd polled{socket, events, 0};
    for (;;) {
        const int ready = ::poll(&polled, 1, static_cast<int>(timeout.count()));
        if (ready >= 0 || errno != EINTR) {
            // A timeout and a failed poll both give false; only an interrupted poll is tried
            // again.
            return ready > 0;
        }
    }
}

}  // namespace

ConnectionStream::~ConnectionStream() {
    connection_.endRequest();
}

std::size_t ConnectionStream::unread() const {
    // This cannot wrap below zero, because `read` never moves `taken_` by more than what is
    // unread.
    return connection_.request.length - taken_;
}

bool ConnectionStream::is_readable() const {
    return unread() > 0;
}

bool ConnectionStream::is_writable() const {
    return waitFor(connection_.socket(), POLLOUT, writeTimeout_);
}

ssize_t ConnectionStream::read(char* bytes, size_t size) {
    if (unread() == 0) {
        readPastRequest_ = true;
        return 0;
    }
    // With 100 bytes unread and room for 64, one read copies 64 and the next 36.
    const std::size_t count = std::min(size, unread());
    std::memcpy(bytes, connection_.pending().data() + taken_, count);
    taken_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* bytes, size_t size) {
    if (!is_writable()) {
        return -1;
    }
    for (;;) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; the signal sent
        // otherwise would by default end the process.
        const ssize_t sent = ::send(connection_.socket(), bytes, size, MSG_NOSIGNAL);
        if (sent >= 0 || errno != EINTR) {
            return sent;
        }
    }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    auto [knownIp, knownPort] = peerAddressOf(connection_.socket());
    ip = std::move(knownIp);
    port = knownPort;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    auto [knownIp, knownPort] = localAddressOf(connection_.socket());
    ip = std::move(knownIp);
    port = knownPort;
}

}  // namespace vorn::demo
