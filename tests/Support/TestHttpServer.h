// An HTTP server on 127.0.0.1 and an ephemeral port for tests and benchmarks. It serves fixed replies by
// path, records every request it receives, and can answer slowly, with a given status, or not at all.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vorn::testing {

struct RecordedFile {
    std::string fileName;
    std::string contentType;
    std::string content;
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> query;  // decoded query (or form) parameters
    std::map<std::string, std::string> fields;      // multipart text fields
    std::map<std::string, RecordedFile> files;      // multipart file parts
    std::map<std::string, std::string> headers;     // as received
    std::string target;                             // the path and its query as sent, not decoded

    std::string queryValue(const std::string& key) const;
    std::string header(const std::string& name) const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::map<std::string, std::string> headers;
    std::chrono::milliseconds delay{0};  // answers after this long
    bool silent = false;                 // never answers (until the server stops)
    // When set, the reply announces its whole body but sends only this many bytes of it, then holds the
    // connection until the server stops: a transfer that stays in flight with part of its body.
    std::optional<std::size_t> stallAfterBytes;
    // When set, the reply sends its body a byte at a time, this long apart, over and over, until the
    // client leaves or the server stops: a reply that always moves and never ends.
    std::optional<std::chrono::milliseconds> trickleEvery;
};

class TestHttpServer {
  public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:<port>", the form the engines take as a host name.
    std::string hostName() const;
    std::string url(const std::string& path) const;  // "http://127.0.0.1:<port>" + path

    // Replies for a path (any method); a path without one answers 404.
    void serve(const std::string& path, Reply reply);
    void serve(const std::string& path, std::string body, std::string contentType = "text/plain");
    void answerWithStatus(const std::string& path, int status);
    void answerSlowly(const std::string& path, std::string body, std::chrono::milliseconds delay);
    void neverAnswer(const std::string& path);
    // Sends the first `sentBytes` of `body` and holds the rest back until the server stops.
    void stallPartWay(const std::string& path, std::string body, std::size_t sentBytes);
    // A reply that answers 304 when the request's If-None-Match holds `entityTag`, else the body.
    void serveWithEntityTag(const std::string& path, std::string body, std::string entityTag);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsFor(const std::string& path) const;
    std::size_t requestCount() const;

  private:
    struct Route {
        Reply reply;
        std::string entityTag;
    };

    void handle(const httplib::Request& request, httplib::Response& response);
    void waitUnlessStopping(std::chrono::milliseconds delay, bool forever);
    void sendPartThenStall(httplib::Response& response, const Reply& reply);
    void trickle(httplib::Response& response, const Reply& reply);

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool isStopping_ = false;
    std::map<std::string, Route> routes_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace vorn::testing
