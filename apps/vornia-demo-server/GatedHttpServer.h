// The HTTP library's server with a front of our own: the library accepts, every accepted connection
// waits for its request header in the HeaderGate (with a deadline for the whole header and a bound on
// connections per client address), and only a whole header takes a worker, which has the library read
// and answer that one request. The library itself would hand each connection a worker for as long as
// the connection lasts and give up on a header only when a single read waits too long, so a few
// hundred clients sending a byte a second would hold every worker.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>

#include "apps/vornia-demo-server/HeaderGate.h"

namespace vorn::demo {

struct FrontLimits {
    GateLimits gate;
    std::size_t connectionsPerAddress = 64;
    std::size_t requestsPerConnection = 100;
    std::size_t workers = 32;
    std::chrono::seconds readTimeout{5};  // for each read of a request's body
    std::chrono::seconds writeTimeout{5};
};

class GatedHttpServer : public httplib::Server {
  public:
    explicit GatedHttpServer(FrontLimits limits);
    ~GatedHttpServer() override;

    // Ends the gate and the workers once the library's listening loop has returned: the connections
    // waiting are closed and the requests being answered finish first.
    void stopServing();

  private:
    // Called by the library with each accepted socket.
    bool process_and_close_socket(socket_t socket) override;
    void serve(std::unique_ptr<ClientConnection> connection);
    void answer(std::unique_ptr<ClientConnection> connection);

    const FrontLimits limits_;
    const std::shared_ptr<AddressCounts> counts_;
    httplib::ThreadPool workers_;
    std::atomic<bool> workersStopped_{false};
    HeaderGate gate_;  // after the workers: stopped before they are
};

}  // namespace vorn::demo
