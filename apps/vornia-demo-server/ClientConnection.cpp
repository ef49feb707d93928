/*
 * Admits client sockets under a limit per IP address and looks after what a connection holds.
 * admit reads the peer's address, counts it in the shared AddressCounts and only then builds a
 * ClientConnection, whose destructor closes the socket and returns the count. Between requests
 * endRequest drops the used bytes and the body share.
 */
#include "apps/vornia-demo-server/ClientConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace vorn::demo {
namespace {

// Room a connection keeps for its pending bytes between requests, as much as a large header takes: the
// room a large body took is given back when its request ends.
constexpr std::size_t kRoomKeptBetweenRequests = 64 * 1024;

SocketAddress addressOf(const sockaddr_storage& address) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    SocketAddress known;
    // Ports arrive in network byte order, hence ntohs; a family other than these two leaves the
    // address at its defaults.
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        known.ip = inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size()) ? text.data() : "";
        known.port = ntohs(v6.sin6_port);
    } else if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        known.ip = inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size()) ? text.data() : "";
        known.port = ntohs(v4.sin_port);
    }
    return known;
}

}  // namespace

SocketAddress peerAddressOf(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? addressOf(address)
                                                                                    : SocketAddress{};
}

SocketAddress localAddressOf(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? addressOf(address)
                                                                                    : SocketAddress{};
}

bool AddressCounts::take(const std::string& address) {
    const std::lock_guard lock(mutex_);
    // A new address starts at zero. With a limit of 2, the third connection open at once is
    // refused and the count stays 2.
    std::size_t& open = open_[address];
    if (open >= mostPerAddress_) {
        return false;
    }
    ++open;
    return true;
}

void AddressCounts::give(const std::string& address) {
    const std::lock_guard lock(mutex_);
    const auto entry = open_.find(address);
    // The entry goes with its last connection, so the map does not grow with every address ever
    // seen.
    if (entry != open_.end() && --entry->second == 0) {
        open_.erase(entry);
    }
}

std::unique_ptr<ClientConnection> ClientConnection::admit(int socket, std::shared_ptr<AddressCounts> counts) {
    std::string address = peerAddressOf(socket).ip;
    // admit owns the socket from the start: on refusal it is closed here, and the caller must not
    // close it again.
    if (address.empty() || !counts->take(address)) {
        ::close(socket);
        return nullptr;
    }
    return std::make_unique<ClientConnection>(socket, std::move(address), std::move(counts));
}

// Expects the address to be counted already, since the destructor gives one count back; admit sees
// to that.
ClientConnection::ClientConnection(int socket, std::string address, std::shared_ptr<AddressCounts> counts)
    : socket_(socket), address_(std::move(address)), counts_(std::move(counts)) {}

void ClientConnection::endRequest() {
    // Only the finished request's bytes go; bytes received after them stay as the start of the
    // next request.
    pending_.erase(0, request.length);
    if (pending_.capacity() > kRoomKeptBetweenRequests) {
        pending_.shrink_to_fit();
    }
    // Assigning an empty share returns the bytes to the budget now, not when the connection
    // closes.
    bodyShare = BodyShare();
}

ClientConnection::~ClientConnection() {
    ::close(socket_);
    counts_->give(address_);
}

}  // namespace vorn::demo
