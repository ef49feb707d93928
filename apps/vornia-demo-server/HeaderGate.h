// Where connections wait for their next request, on one thread and off the workers: a client that sends
// its header or its body slowly, or nothing at all, holds a socket but no worker. The header is cut once
// it has taken longer than its deadline as a whole (not per byte), and so is the body after it; and one
// client address holds at most a few connections with a request under way, the newest beyond them closed,
// so clients that trickle from the address everyone shares (127.0.0.1) leave room for the others. A
// whole request, header and body, hands the connection to `ready`, which serves it on a worker; so does
// one whose body is larger than the server takes, as soon as that shows, to be refused, and one whose
// body would take what the bodies under way hold together past its bound, at its header. A client that
// waits for leave to send its body (`Expect: 100-continue`) is given it as soon as its header is taken.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "apps/vornia-demo-server/BodyBudget.h"
#include "apps/vornia-demo-server/ClientConnection.h"
#include "apps/vornia-demo-server/RequestProgress.h"

namespace vorn::demo {

struct GateLimits {
    // The longest a request header may take, from when the connection begins to wait for it.
    std::chrono::milliseconds headerDeadline{10000};
    // The longest a request body may take, from when its header came whole.
    std::chrono::milliseconds bodyDeadline{15000};
    // The longest a connection may wait without a single byte of its next request.
    std::chrono::milliseconds idleDeadline{1000};
    // The largest request header taken; a longer one ends the connection.
    std::size_t largestHeader = 64 * 1024;
    // The largest body the server takes: a request whose length or chunks' sizes say more goes on at
    // once, to be refused unread.
    std::size_t largestBody = 8 * 1024 * 1024;
    // Connections of one client address that may wait with a request under way (some of it sent).
    std::size_t requestsUnderWayPerAddress = 32;
    // The most the bodies of all requests under way may hold together, each counted at the most it may be
    // from its header on: a request whose body would pass it is refused at its header, none of it read.
    std::size_t bodiesAtOnce = 64 * 1024 * 1024;
};

class HeaderGate {
  public:
    using Ready = std::function<void(std::unique_ptr<ClientConnection> connection)>;

    HeaderGate(GateLimits limits, Ready ready);
    ~HeaderGate();
    HeaderGate(const HeaderGate&) = delete;
    HeaderGate& operator=(const HeaderGate&) = delete;

    // The connection waits for its next request; at once to `ready` when that request is already read.
    // Closed when the gate has stopped.
    void wait(std::unique_ptr<ClientConnection> connection);
    // Closes every waiting connection and ends the thread; later connections are closed at once.
    void stop();

  private:
    struct Waiting {
        std::unique_ptr<ClientConnection> connection;
        std::chrono::steady_clock::time_point since;
        std::chrono::steady_clock::time_point headerCame;  // once its request's progress is Body
    };

    void run();
    void wake() const;
    // Reads what the connection has sent; false when it ended or sent more than a request can be.
    bool readFrom(Waiting& waiting) const;
    // The connection's request has just passed its header: it takes its share of the bodies under way
    // or is refused as too busy, and a client that waits for leave to send its body is given it. False
    // when the client does not take that leave (the connection ends).
    bool admitBody(ClientConnection& connection) const;
    // Closes, newest first, the connections of an address beyond its share of requests under way.
    void closeBeyondShare(std::vector<Waiting>& waiting) const;
    std::chrono::steady_clock::time_point deadlineOf(const Waiting& waiting) const;

    const GateLimits limits_;
    const Ready ready_;
    const std::shared_ptr<BodyBudget> bodies_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::mutex mutex_;
    std::vector<Waiting> arrived_;  // handed over by other threads, taken in by the gate's thread
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace vorn::demo
