// The business's application server for the demo, on 127.0.0.1: the ".action" API answered from fixture
// files, picture uploads, the pictures of both served back and the pages product share links lead to;
// beside it, the two microblog services the share kit posts to (MicroblogServices.h).
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "apps/vornia-demo-server/ReplyMutation.h"
#include "apps/vornia-demo-server/RequestLog.h"

namespace vorn::demo {

class GatedHttpServer;

inline constexpr std::string_view kListenHost = "127.0.0.1";
inline constexpr std::string_view kUploadAction = "imageUpload_uploadImage.action";
// The largest request body taken, a picture's upload with room to spare.
inline constexpr std::size_t kLargestUpload = 8 * 1024 * 1024;
// The most the bodies of all requests under way may hold together: eight of the largest at once, more
// than the application ever sends together (it uploads a picture at a time). A body is held while it
// comes, again while the HTTP library reads it and its parts, so the server's peak stays within a few
// hundred megabytes however many clients upload at once; the request that would pass it is refused (503).
inline constexpr std::size_t kUploadBytesAtOnce = 8 * kLargestUpload;

struct DemoServerOptions {
    std::string fixturesFolder;  // <action>.json files, and pictures/ beside them
    std::string uploadsFolder;   // where uploaded pictures are kept
    int port = 8600;             // 0 picks a free port
    // A connection with no request for this long is closed.
    std::chrono::seconds keepAliveTimeout{1};
    // A request's body must have come whole this long after its header did, however steadily its bytes
    // trickle in; until then it waits off the workers.
    std::chrono::milliseconds bodyDeadline{15000};
    // A request header must have come whole this long after the connection began to wait for it,
    // however steadily its bytes trickle in.
    std::chrono::milliseconds headerDeadline{10000};
    // Connections one client address may hold open at once; more are closed as they come.
    std::size_t connectionsPerAddress = 64;
    // Of those, the ones that may wait with a request partly sent; the newest beyond them are closed, so
    // slow clients on the address everyone shares leave it room for other requests.
    std::size_t requestsUnderWayPerAddress = 32;
    // Workers one client address may hold at once, of the server's 32; its further requests wait.
    std::size_t workersPerAddress = 16;
    // Every ".action" reply damaged this way (end-to-end runs against a hostile server); none by default.
    std::optional<ReplyMutation> mutation;
};

class MicroblogServices;

class DemoServer {
  public:
    DemoServer(DemoServerOptions options, LogSink log);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // Binds the port and serves on a thread of its own until `stop` or destruction. Throws
    // std::runtime_error ("cannot listen on 127.0.0.1:PORT: REASON") when the port cannot be bound, as
    // when another server listens on it.
    void start();
    void stop();

    int port() const { return port_; }
    std::string baseAddress() const;  // "http://127.0.0.1:<port>"

  private:
    class Handlers;

    DemoServerOptions options_;
    std::unique_ptr<GatedHttpServer> server_;
    std::unique_ptr<Handlers> handlers_;
    std::unique_ptr<MicroblogServices> microblogs_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace vorn::demo
