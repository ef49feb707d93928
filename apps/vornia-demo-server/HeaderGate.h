// Where connections wait for their next request's header, on one thread and off the workers: a client
// that sends its header slowly, or not at all, holds a socket but no worker, and is cut once the header
// has taken longer than the deadline as a whole (not per byte). A whole header hands the connection to
// `ready`, which serves the request on a worker.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "apps/vornia-demo-server/ClientConnection.h"

namespace vorn::demo {

struct GateLimits {
    // The longest a request header may take, from when the connection begins to wait for it.
    std::chrono::milliseconds headerDeadline{10000};
    // The longest a connection may wait without a single byte of its next request.
    std::chrono::milliseconds idleDeadline{1000};
    // The largest request header taken; a longer one ends the connection.
    std::size_t largestHeader = 64 * 1024;
};

class HeaderGate {
  public:
    using Ready = std::function<void(std::unique_ptr<ClientConnection> connection)>;

    HeaderGate(GateLimits limits, Ready ready);
    ~HeaderGate();
    HeaderGate(const HeaderGate&) = delete;
    HeaderGate& operator=(const HeaderGate&) = delete;

    // The connection waits for its next request; at once to `ready` when its header is already read.
    // Closed when the gate has stopped.
    void wait(std::unique_ptr<ClientConnection> connection);
    // Closes every waiting connection and ends the thread; later connections are closed at once.
    void stop();

  private:
    struct Waiting {
        std::unique_ptr<ClientConnection> connection;
        std::chrono::steady_clock::time_point since;
    };

    void run();
    void wake() const;
    // Reads what the connection has sent; false when it ended or sent more than a header can be.
    bool readFrom(ClientConnection& connection) const;
    std::chrono::steady_clock::time_point deadlineOf(const Waiting& waiting) const;

    const GateLimits limits_;
    const Ready ready_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::mutex mutex_;
    std::vector<Waiting> arrived_;  // handed over by other threads, taken in by the gate's thread
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace vorn::demo
