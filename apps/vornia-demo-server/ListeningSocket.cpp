/*
 * Opens an IPv4 TCP socket step by step: address check, creation, address reuse, bind, listen, and
 * reading back the bound port. A guard object owns the descriptor meanwhile, so a throw from any
 * step closes it; on success the descriptor is released to the caller.
 */
#include "apps/vornia-demo-server/ListeningSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace vorn::demo {
namespace {

// The socket until it listens: closed when a step fails.
class SocketUnderWay {
  public:
    SocketUnderWay() : descriptor_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~SocketUnderWay() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    SocketUnderWay(const SocketUnderWay&) = delete;
    SocketUnderWay& operator=(const SocketUnderWay&) = delete;

    int descriptor() const { return descriptor_; }
    // Leaves -1 behind, so the destructor closes nothing once the descriptor is handed over.
    int release() { return std::exchange(descriptor_, -1); }

  private:
    int descriptor_;
};

[[noreturn]] void refuse(const std::string& host, int port, int error) {
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                             std::system_category().message(error));
}

}  // namespace

ListeningSocket openListeningSocket(const std::string& host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // The range is tested on the int because the cast above wraps: 65536 would become 0 and ask
    // for a free port.
    if (port < 0 || port > 65535 || ::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        refuse(host, port, EINVAL);
    }
    SocketUnderWay socket;
    if (socket.descriptor() < 0) {
        refuse(host, port, errno);
    }
    // A server started again at once binds although the connections of the one before linger (in
    // TIME_WAIT); a port another socket listens on stays refused.
    const int on = 1;
    // The chain stops at the first failing call, so errno below still tells that call's reason.
    if (::setsockopt(socket.descriptor(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(socket.descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket.descriptor(), SOMAXCONN) != 0) {
        refuse(host, port, errno);
    }
    // For port 0 the system chooses the number, which only the socket itself can tell.
    socklen_t length = sizeof address;
    if (::getsockname(socket.descriptor(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        refuse(host, port, errno);
    }
    return {socket.release(), ntohs(address.sin_port)};
}

}  // namespace vorn::demo
