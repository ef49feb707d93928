// The HTTP library's server with a front of our own: the library accepts, every accepted connection
// waits for its whole request, header and body, in the HeaderGate (with a deadline for the header and
// one for the body, and bounds on the connections per client address and on those with a request under
// way), and only a whole request takes a worker, which has the library read and answer it from what has
// come. A body larger than the server takes is refused (413) as soon as its length or its chunks' sizes
// show it, none of it kept, and so is a compressed body (415), whose size only shows once it is
// inflated; a body that would take what the bodies under way hold together past its bound is refused
// (503) at its header. The library itself would hand each connection a worker for as long as the connection
// lasts and give up only when a single read waits too long, so a few hundred clients sending a byte a second
// would hold every worker. One client address also holds at most a share of the workers at once (its other
// requests wait their turn, off the workers).
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "apps/vornia-demo-server/HeaderGate.h"

namespace vorn::demo {

struct FrontLimits {
    GateLimits gate;
    std::size_t connectionsPerAddress = 64;
    std::size_t requestsPerConnection = 100;
    std::size_t workers = 32;
    // Workers one client address may hold at once; its further requests wait for one of them.
    std::size_t workersPerAddress = 16;
    std::chrono::seconds writeTimeout{5};
};

class GatedHttpServer : public httplib::Server {
  public:
    explicit GatedHttpServer(FrontLimits limits);
    ~GatedHttpServer() override;

    // The socket `listen_after_bind` then accepts on, one that listens already (ListeningSocket.h), in
    // place of the library's own binding; the server owns it, and `stop` closes it.
    void adoptListeningSocket(int descriptor);

    // Ends the gate and the workers once the library's listening loop has returned: the connections
    // waiting are closed and the requests being answered finish first.
    void stopServing();

  private:
    // Called by the library with each accepted socket.
    bool process_and_close_socket(socket_t socket) override;
    // A whole request came: to a worker when its address holds fewer than its share, else in its queue;
    // a refusal to a worker at once, outside its address's share.
    void serve(std::unique_ptr<ClientConnection> connection);
    void toWorker(std::unique_ptr<ClientConnection> connection);
    void answer(std::unique_ptr<ClientConnection> connection);
    // The worker of a request of `address` is free: its address's next waiting request takes it.
    void workerDone(const std::string& address);

    struct AddressWork {
        std::size_t busy = 0;
        std::deque<std::unique_ptr<ClientConnection>> waiting;
    };

    const FrontLimits limits_;
    const std::shared_ptr<AddressCounts> counts_;
    httplib::ThreadPool workers_;
    std::atomic<bool> workersStopped_{false};
    std::mutex workMutex_;
    std::unordered_map<std::string, AddressWork> work_;  // addresses with a request being answered
    HeaderGate gate_;                                    // after the workers: stopped before they are
};

}  // namespace vorn::demo
