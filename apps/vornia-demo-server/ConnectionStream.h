// A client connection as the HTTP library reads and writes it: the library reads one request, from the
// bytes the header gate has read and no further than the request's end as the gate framed it, so it
// never waits for the client and never takes more of a body than the server does; it writes to the
// socket, each write waiting at most its timeout.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

#include "apps/vornia-demo-server/ClientConnection.h"

namespace vorn::demo {

class ConnectionStream final : public httplib::Stream {
  public:
    ConnectionStream(ClientConnection& connection, std::chrono::milliseconds writeTimeout)
        : connection_(connection), writeTimeout_(writeTimeout) {}
    // Ends the connection's request: its bytes are taken from the pending ones, those the library left
    // unread too (a body it refused), and its share of the bodies under way is given back.
    ~ConnectionStream() override;
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* bytes, size_t size) override;
    ssize_t write(const char* bytes, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return connection_.socket(); }
    // Whether the library asked for more than the request holds (a body without a length, which it would
    // read until the client closes, or one it framed otherwise): the request may have been answered, but
    // the connection is not fit for another.
    bool readPastRequest() const { return readPastRequest_; }

  private:
    std::size_t unread() const;

    ClientConnection& connection_;
    const std::chrono::milliseconds writeTimeout_;
    bool readPastRequest_ = false;
    std::size_t taken_ = 0;  // of the request's bytes (the library reads a header byte by byte)
};

}  // namespace vorn::demo
