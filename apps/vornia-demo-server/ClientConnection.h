// One client's connection to the demo server: its socket, the bytes read from it that no request has
// taken yet, its request's share of the bodies under way, and its place in the count of connections per
// client address. Closed when it goes, its share given back.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "apps/vornia-demo-server/BodyBudget.h"
#include "apps/vornia-demo-server/RequestProgress.h"

namespace vorn::demo {

struct SocketAddress {
    std::string ip;  // empty when unknown
    int port = 0;
};
SocketAddress peerAddressOf(int socket);
SocketAddress localAddressOf(int socket);

// Open connections per client address, bounded: a client cannot hold every socket of the server.
class AddressCounts {
  public:
    explicit AddressCounts(std::size_t mostPerAddress) : mostPerAddress_(mostPerAddress) {}
    // Counts one more connection of `address`; false, counting nothing, when it has the most already.
    bool take(const std::string& address);
    void give(const std::string& address);

  private:
    const std::size_t mostPerAddress_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::size_t> open_;
};

class ClientConnection {
  public:
    // Takes the socket over; none (the socket closed) when its address has too many connections open.
    static std::unique_ptr<ClientConnection> admit(int socket, std::shared_ptr<AddressCounts> counts);
    // Use `admit`, which counts the connection first.
    ClientConnection(int socket, std::string address, std::shared_ptr<AddressCounts> counts);
    ~ClientConnection();
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    int socket() const { return socket_; }
    const std::string& address() const { return address_; }
    // Bytes read and not yet taken by a request.
    std::string& pending() { return pending_; }
    // How far the next request in the pending bytes has come, and how many of them it takes.
    RequestExtent request;
    // The request's share of what the bodies under way may hold together, taken when its header came.
    BodyShare bodyShare;
    // The request has been answered: its bytes and its share are given back; what follows in the pending
    // bytes is the next request, sent early.
    void endRequest();
    std::size_t requestsServed = 0;

  private:
    int socket_;
    std::string address_;
    std::shared_ptr<AddressCounts> counts_;
    std::string pending_;
};

}  // namespace vorn::demo
