/*
 * Runs an HTTP server on the loopback address, in a thread of its own, which answers from a table
 * of replies keyed by path and records the requests it handles. A test fills the table and reads
 * the records from its own thread while the library's workers run the handler, so one mutex guards
 * the table, the records and the stopping flag. Replies that wait do so on a condition variable
 * tied to that flag, which lets the destructor end them early.
 */
#include "tests/Support/TestHttpServer.h"

#include <httplib.h>

#include <optional>
#include <stdexcept>

#include "Platform/Foundation/RunLoop.h"
#include "apps/vornia-demo-server/ListenQueue.h"

namespace vorn::testing {
namespace {

// Copies what the tests look at, since the library's request does not outlive the handler. The
// library also puts the fields of a URL-encoded form body among the params, so those land in the
// query too.
RecordedRequest record(const httplib::Request& request) {
    RecordedRequest recorded{request.method, request.path, {}, {}, {}, {}, request.target};
    for (const auto& [key, value] : request.params) {
        recorded.query.emplace(key, value);
    }
    for (const auto& [name, part] : request.files) {
        // A multipart part without a file name is a plain form field. Where a name is repeated,
        // the later part replaces the earlier one.
        if (part.filename.empty()) {
            recorded.fields[name] = part.content;
        } else {
            recorded.files[name] = RecordedFile{part.filename, part.content_type, part.content};
        }
    }
    for (const auto& [name, value] : request.headers) {
        recorded.headers[name] = value;
    }
    return recorded;
}

}  // namespace

std::string RecordedRequest::queryValue(const std::string& key) const {
    const auto found = query.find(key);
    // An absent key and a key with an empty value give the same answer.
    return found == query.end() ? std::string() : found->second;
}

std::string RecordedRequest::header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
    server_->set_keep_alive_max_count(100000);
    // An idle kept-alive connection holds its worker this long, and stopping the server waits for it.
    server_->set_keep_alive_timeout(1);
    server_->set_tcp_nodelay(true);  // no 40 ms wait between a reply's header and body
    // The handler keeps a pointer to this object, which must therefore stay at its address while
    // the server runs.
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    // Binding comes before the thread starts, so the port is known, and the host name usable, once
    // the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("the test server cannot bind a port");
    }
    // The application opens more connections at once than the library's queue holds.
    demo::widenListenQueue(port_);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) {
        std::this_thread::yield();  // stop() only works once the server loop runs
    }
}

TestHttpServer::~TestHttpServer() {
    {
        // The flag is set under the mutex so that a worker between testing it and going to sleep
        // cannot miss the notification. This has to come before the join: a worker held in an
        // unanswered request would otherwise keep the server thread from ending.
        const std::lock_guard lock(mutex_);
        isStopping_ = true;
    }
    stopping_.notify_all();
    server_->stop();
    thread_.join();
}

std::string TestHttpServer::hostName() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://" + hostName() + path;
}

void TestHttpServer::serve(const std::string& path, Reply reply) {
    const std::lock_guard lock(mutex_);
    // Replaces the whole route, including an entity tag set earlier for the path. A request
    // already being answered goes on with its own copy.
    routes_[path] = Route{std::move(reply), {}};
}

void TestHttpServer::serve(const std::string& path, std::string body, std::string contentType) {
    serve(path, Reply{200, std::move(body), std::move(contentType), {}, {}, false});
}

void TestHttpServer::answerWithStatus(const std::string& path, int status) {
    serve(path, Reply{status, "status " + std::to_string(status), "text/plain", {}, {}, false});
}

void TestHttpServer::stallPartWay(const std::string& path, std::string body, std::size_t sentBytes) {
    Reply reply{200, std::move(body), "application/octet-stream", {}, std::chrono::milliseconds(0), false};
    reply.stallAfterBytes = sentBytes;
    serve(path, std::move(reply));
}

void TestHttpServer::answerSlowly(const std::string& path, std::string body,
                                  std::chrono::milliseconds delay) {
    serve(path, Reply{200, std::move(body), "text/plain", {}, delay, false});
}

void TestHttpServer::neverAnswer(const std::string& path) {
    serve(path, Reply{200, {}, "text/plain", {}, {}, true});
}

void TestHttpServer::serveWithEntityTag(const std::string& path, std::string body, std::string entityTag) {
    const std::lock_guard lock(mutex_);
    // The tag is kept twice: as a header for the client to store, and in the route for comparison
    // with what the client sends back.
    routes_[path] =
        Route{Reply{200, std::move(body), "image/png", {{"ETag", entityTag}}, {}, false}, entityTag};
}

std::vector<RecordedRequest> TestHttpServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> TestHttpServer::requestsFor(const std::string& path) const {
    std::vector<RecordedRequest> found;
    // requests() returns a copy taken under the lock, so moving elements out of it leaves the
    // server's own records intact.
    for (RecordedRequest& request : requests()) {
        if (request.path == path) {
            found.push_back(std::move(request));
        }
    }
    return found;
}

std::size_t TestHttpServer::requestCount() const {
    const std::lock_guard lock(mutex_);
    return requests_.size();
}

void TestHttpServer::handle(const httplib::Request& request, httplib::Response& response) {
    // The route is copied out so that the lock is released before any waiting. waitUnlessStopping
    // takes the same mutex, and a test must be able to change routes meanwhile.
    std::optional<Route> route;
    {
        const std::lock_guard lock(mutex_);
        // Recorded before the wait and before the main loop is woken, so a test sees even a
        // request that is never answered.
        requests_.push_back(record(request));
        if (const auto found = routes_.find(request.path); found != routes_.end()) {
            route = found->second;
        }
    }
    // Wakes a test that runs the main loop until the server has seen a request.
    platform::RunLoop::main().post([] {});
    if (!route) {
        response.status = 404;
        return;
    }
    // The delay comes before the tag check, so a 304 is delayed as well.
    waitUnlessStopping(route->reply.delay, route->reply.silent);
    // The header must equal the tag exactly; a list of tags does not match.
    if (!route->entityTag.empty() && request.get_header_value("If-None-Match") == route->entityTag) {
        response.status = 304;
        return;
    }
    response.status = route->reply.status;
    for (const auto& [name, value] : route->reply.headers) {
        response.set_header(name, value);
    }
    if (route->reply.stallAfterBytes) {
        sendPartThenStall(response, route->reply);
        return;
    }
    if (route->reply.trickleEvery) {
        trickle(response, route->reply);
        return;
    }
    response.set_content(route->reply.body, route->reply.contentType);
}

void TestHttpServer::sendPartThenStall(httplib::Response& response, const Reply& reply) {
    // The full size is announced but only part is sent. With a 10-byte body and a stall after 4,
    // the first call writes bytes 0 to 3 and the next, at offset 4, waits until the server stops.
    // A stall point of 50 is cut to 10, so the whole body goes out.
    const std::size_t sent = std::min(*reply.stallAfterBytes, reply.body.size());
    response.set_content_provider(
        reply.body.size(), reply.contentType,
        [this, body = reply.body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset < sent) {
                return sink.write(body.data() + offset, sent - offset);
            }
            waitUnlessStopping(std::chrono::milliseconds(0), true);
            return false;  // the connection closes without the rest
        });
}

void TestHttpServer::trickle(httplib::Response& response, const Reply& reply) {
    // Sends one byte per interval in chunks, with no total length, starting the body again at its
    // end: "ab" goes out as a, b, a, b. It ends when the server stops, the body is empty or a
    // write fails.
    response.set_chunked_content_provider(
        reply.contentType, [this, body = reply.body, every = *reply.trickleEvery, next = std::size_t{0}](
                               std::size_t, httplib::DataSink& sink) mutable {
            waitUnlessStopping(every, false);
            // The wait does not say why it ended, so the flag is read again under the lock.
            const bool stopping = [this] {
                const std::lock_guard lock(mutex_);
                return isStopping_;
            }();
            if (stopping || body.empty() || !sink.write(&body[next++ % body.size()], 1)) {
                return false;
            }
            return true;
        });
}

void TestHttpServer::waitUnlessStopping(std::chrono::milliseconds delay, bool forever) {
    if (!forever && delay.count() == 0) {
        return;
    }
    // The predicate is tested before sleeping, so a wait begun after stopping returns at once, and
    // a spurious wake-up does not end it.
    std::unique_lock lock(mutex_);
    if (forever) {
        stopping_.wait(lock, [this] { return isStopping_; });
    } else {
        stopping_.wait_for(lock, delay, [this] { return isStopping_; });
    }
}

}  // namespace vorn::testing
