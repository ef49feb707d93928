// A server of the benchmark's own on a free port of the loopback, answering from a thread of its own with
// the routes the benchmark gives it.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace vorn::bench {

class LocalHttpServer {
  public:
    explicit LocalHttpServer(const std::function<void(httplib::Server&)>& addRoutes) {
        addRoutes(server_);
        // Small replies go out at once, not held back for an acknowledgement.
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalHttpServer() {
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace vorn::bench
