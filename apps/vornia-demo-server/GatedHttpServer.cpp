#include "apps/vornia-demo-server/GatedHttpServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "apps/vornia-demo-server/ConnectionStream.h"

namespace vorn::demo {
namespace {

// The library's job for an accepted socket only hands it to the gate, which never blocks: it runs at
// once, on the listening thread.
class HandOverAtOnce final : public httplib::TaskQueue {
  public:
    void enqueue(std::function<void()> job) override { job(); }
    void shutdown() override {}
};

}  // namespace

GatedHttpServer::GatedHttpServer(FrontLimits limits)
    : limits_(limits),
      counts_(std::make_shared<AddressCounts>(limits.connectionsPerAddress)),
      workers_(limits.workers),
      gate_(limits.gate,
            [this](std::unique_ptr<ClientConnection> connection) { serve(std::move(connection)); }) {
    // The library's interface hands it an owning raw pointer.
    new_task_queue = [] {
        return new HandOverAtOnce;
    };
}

GatedHttpServer::~GatedHttpServer() {
    stopServing();
}

void GatedHttpServer::stopServing() {
    gate_.stop();
    if (!workersStopped_.exchange(true)) {
        workers_.shutdown();
    }
    const std::lock_guard lock(workMutex_);
    work_.clear();  // requests still waiting for a worker are closed
}

bool GatedHttpServer::process_and_close_socket(socket_t socket) {
    // A reply goes out as its headers and body are written, not after the client's delayed ACK.
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (auto connection = ClientConnection::admit(socket, counts_)) {
        gate_.wait(std::move(connection));
    }
    return true;
}

void GatedHttpServer::serve(std::unique_ptr<ClientConnection> connection) {
    {
        const std::lock_guard lock(workMutex_);
        if (workersStopped_) {
            return;  // closed as it goes
        }
        AddressWork& work = work_[connection->address()];
        if (work.busy >= limits_.workersPerAddress) {
            work.waiting.push_back(std::move(connection));
            return;
        }
        ++work.busy;
    }
    toWorker(std::move(connection));
}

void GatedHttpServer::toWorker(std::unique_ptr<ClientConnection> connection) {
    // The pool's jobs must be copyable; the connection still has exactly one owner at a time.
    auto held = std::make_shared<std::unique_ptr<ClientConnection>>(std::move(connection));
    workers_.enqueue([this, held] { answer(std::move(*held)); });
}

void GatedHttpServer::workerDone(const std::string& address) {
    std::unique_ptr<ClientConnection> next;
    {
        const std::lock_guard lock(workMutex_);
        const auto work = work_.find(address);
        if (work == work_.end()) {
            return;  // stopped meanwhile
        }
        if (work->second.waiting.empty()) {
            if (--work->second.busy == 0) {
                work_.erase(work);
            }
            return;
        }
        next = std::move(work->second.waiting.front());  // takes over this worker's place in the count
        work->second.waiting.pop_front();
    }
    toWorker(std::move(next));
}

void GatedHttpServer::answer(std::unique_ptr<ClientConnection> connection) {
    const std::string address = connection->address();
    const bool lastOne =
        ++connection->requestsServed >= limits_.requestsPerConnection || svr_sock_ == INVALID_SOCKET;
    bool closedByClient = false;
    bool reusable = false;
    {
        ConnectionStream stream(*connection, limits_.readTimeout, limits_.writeTimeout,
                                std::chrono::steady_clock::now() + limits_.bodyDeadline);
        const bool answered = process_request(stream, lastOne, closedByClient, [](httplib::Request&) {});
        reusable = answered && !lastOne && !closedByClient && !stream.readFailed();
    }
    if (reusable) {
        gate_.wait(std::move(connection));
    } else {
        connection.reset();  // closed before its address's next request takes the worker
    }
    workerDone(address);
}

}  // namespace vorn::demo
