// A client connection as the HTTP library reads and writes it: the bytes the header gate has read come
// first, then the socket, each read or write waiting at most its timeout; and no read at all once the
// request's deadline has passed, so a body that trickles in a byte at a time cannot hold a worker for
// longer than the deadline, however often its bytes come.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

#include "apps/vornia-demo-server/ClientConnection.h"

namespace vorn::demo {

class ConnectionStream final : public httplib::Stream {
  public:
    ConnectionStream(ClientConnection& connection, std::chrono::milliseconds readTimeout,
                     std::chrono::milliseconds writeTimeout,
                     std::chrono::steady_clock::time_point readDeadline)
        : connection_(connection),
          readTimeout_(readTimeout),
          writeTimeout_(writeTimeout),
          readDeadline_(readDeadline) {}
    // Leaves what was read and not taken in the connection's pending bytes (a next request sent early).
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
    // Whether a read found nothing in time (or the client gone): the request may have been answered
    // (the library says why it gave up), but the connection is not fit for another.
    bool readFailed() const { return readFailed_; }

  private:
    bool fillBuffer();
    // The read timeout, shortened to what is left before the deadline (zero once it has passed).
    std::chrono::milliseconds readPatience() const;

    ClientConnection& connection_;
    const std::chrono::milliseconds readTimeout_;
    const std::chrono::milliseconds writeTimeout_;
    const std::chrono::steady_clock::time_point readDeadline_;
    bool readFailed_ = false;
    std::size_t taken_ = 0;  // of the connection's pending bytes (the library reads a header byte by byte)
};

}  // namespace vorn::demo
