#include "apps/vornia-demo-server/GatedHttpServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "Platform/Foundation/Strings.h"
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

// A request the gate refused because the bodies under way hold all the server takes at once carries
// this field to the pre-routing handler, which answers it (503) before any of its body is read. The
// field is taken off every request first, so no client can set it.
constexpr const char* kTooBusyField = "VORNIA_GATE_TOO_BUSY";

// The library refuses a body past its limit (413) only by the length the request announces: a body the
// gate found too large (chunks whose sizes pass the limit) is announced as one byte longer than the
// limit, and the library reads none of it.
void announceAsTooLarge(httplib::Request& request, std::size_t largestBody) {
    request.headers.erase("Transfer-Encoding");
    request.headers.erase("Content-Length");
    request.set_header("Content-Length", std::to_string(largestBody + 1));
}

// The library would inflate a compressed body (gzip, deflate, br) without bound: a few hundred kilobytes
// sent become gigabytes held. The server takes request bodies as they are sent, no coding but identity.
httplib::Server::HandlerResponse refuseCompressedBody(const httplib::Request& request,
                                                      httplib::Response& response) {
    const std::string coding = request.get_header_value("Content-Encoding");
    if (coding.empty() || platform::toLower(platform::trim(coding)) == "identity") {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    response.status = 415;
    response.set_content("a request body is taken as it is sent, not compressed",
                         "text/plain; charset=UTF-8");
    return httplib::Server::HandlerResponse::Handled;
}

httplib::Server::HandlerResponse refuseWhenTooBusy(const httplib::Request& request,
                                                   httplib::Response& response) {
    if (!request.has_header(kTooBusyField)) {
        return refuseCompressedBody(request, response);
    }
    response.status = 503;
    response.set_content("the server holds as many request bodies as it takes at once; send it again later",
                         "text/plain; charset=UTF-8");
    return httplib::Server::HandlerResponse::Handled;
}

// The request as the library reads it, with what the gate knows about it: the gate has answered a
// client waiting for leave to send its body already, or refused its body.
void setUpRequest(httplib::Request& request, RequestProgress progress, std::size_t largestBody) {
    request.headers.erase("Expect");
    request.headers.erase(kTooBusyField);
    if (progress == RequestProgress::TooLarge) {
        announceAsTooLarge(request, largestBody);
    } else if (progress == RequestProgress::TooBusy) {
        request.set_header(kTooBusyField, "1");
    }
}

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
    payload_max_length_ = limits_.gate.largestBody;
    set_pre_routing_handler(refuseWhenTooBusy);
}

GatedHttpServer::~GatedHttpServer() {
    stopServing();
}

void GatedHttpServer::adoptListeningSocket(int descriptor) {
    svr_sock_ = descriptor;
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
        // A refusal holds its worker a moment: it never waits behind its address's work, whose clients
        // would give up waiting for it and send the body it refuses.
        if (!isRefused(connection->request.progress)) {
            AddressWork& work = work_[connection->address()];
            if (work.busy >= limits_.workersPerAddress) {
                work.waiting.push_back(std::move(connection));
                return;
            }
            ++work.busy;
        }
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
    const RequestProgress progress = connection->request.progress;
    // The rest of a body refused unread is still coming: the connection ends with the refusal.
    const bool refused = isRefused(progress);
    const bool lastOne = refused || ++connection->requestsServed >= limits_.requestsPerConnection ||
                         svr_sock_ == INVALID_SOCKET;
    bool closedByClient = false;
    bool reusable = false;
    {
        ConnectionStream stream(*connection, limits_.writeTimeout);
        const bool answered =
            process_request(stream, lastOne, closedByClient, [this, progress](httplib::Request& request) {
                setUpRequest(request, progress, payload_max_length_);
            });
        reusable = answered && !lastOne && !closedByClient && !stream.readPastRequest();
    }
    if (reusable) {
        gate_.wait(std::move(connection));
    } else {
        connection.reset();  // closed before its address's next request takes the worker
    }
    if (!refused) {
        workerDone(address);
    }
}

}  // namespace vorn::demo
