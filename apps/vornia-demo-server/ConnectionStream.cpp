#include "apps/vornia-demo-server/ConnectionStream.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace vorn::demo {
namespace {

bool waitFor(int socket, short events, std::chrono::milliseconds timeout) {
    pollfd polled{socket, events, 0};
    for (;;) {
        const int ready = ::poll(&polled, 1, static_cast<int>(timeout.count()));
        if (ready >= 0 || errno != EINTR) {
            return ready > 0;
        }
    }
}

}  // namespace

ConnectionStream::~ConnectionStream() {
    connection_.pending().erase(0, taken_);
}

std::chrono::milliseconds ConnectionStream::readPatience() const {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(readDeadline_ - std::chrono::steady_clock::now());
    return std::clamp(left, std::chrono::milliseconds(0), readTimeout_);
}

bool ConnectionStream::is_readable() const {
    return taken_ < connection_.pending().size() || waitFor(connection_.socket(), POLLIN, readPatience());
}

bool ConnectionStream::is_writable() const {
    return waitFor(connection_.socket(), POLLOUT, writeTimeout_);
}

bool ConnectionStream::fillBuffer() {
    std::string& pending = connection_.pending();
    pending.erase(0, taken_);
    taken_ = 0;
    const auto patience = readPatience();
    if (patience.count() == 0 || !waitFor(connection_.socket(), POLLIN, patience)) {
        return false;
    }
    std::array<char, 4096> chunk{};
    for (;;) {
        const ssize_t count = ::recv(connection_.socket(), chunk.data(), chunk.size(), 0);
        if (count > 0) {
            pending.append(chunk.data(), static_cast<std::size_t>(count));
            return true;
        }
        if (count == 0 || errno != EINTR) {
            return false;
        }
    }
}

ssize_t ConnectionStream::read(char* bytes, size_t size) {
    if (taken_ == connection_.pending().size() && !fillBuffer()) {
        readFailed_ = true;
        return -1;
    }
    const std::string& pending = connection_.pending();
    const std::size_t count = std::min(size, pending.size() - taken_);
    std::memcpy(bytes, pending.data() + taken_, count);
    taken_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* bytes, size_t size) {
    if (!is_writable()) {
        return -1;
    }
    for (;;) {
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
