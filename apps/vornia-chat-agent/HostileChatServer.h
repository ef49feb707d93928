// A chat server that speaks just enough XMPP to take one client at a time through STARTTLS, in-band
// registration, login and binding, and then damages the stream one way: the first connection gets the
// hostile bytes, then (when they end) a good message; every later connection only the good message, so
// a client that closes the damaged connection and reconnects shows it. It listens on 127.0.0.1 with
// the given certificate and key. The chat tests and the demo's hostile walks (vornia-chat-agent
// --hostile KIND) use it.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vorn::agent {

struct HostileChatKind {
    std::string name;
    std::string hostileBytes;  // sent once the first connection is bound
    bool endless = false;      // then text follows them until the client goes
};

class HostileChatServer {
  public:
    static constexpr const char* kGoodBody = "still here after the damage";

    // Whom the server's messages come from, and the chat tab they name (none when empty).
    struct Sender {
        std::string domain;
        std::string tabId;
    };

    // The kinds the hostile walks run, by name; none for an unknown name.
    static std::vector<std::string> kindNames();
    static std::optional<HostileChatKind> kindNamed(std::string_view name, const Sender& sender);

    // A chat message from the agent "listener" whose body is `body`, and whose `inside` goes into it.
    static std::string messageFrom(const Sender& sender, std::string_view body, std::string_view inside = {});

    // Listens on a port of its own choice (port 0) or on `port`; throws when it cannot.
    HostileChatServer(HostileChatKind kind, Sender sender, std::string certificateFile, std::string keyFile,
                      unsigned short port = 0);
    ~HostileChatServer();
    HostileChatServer(const HostileChatServer&) = delete;
    HostileChatServer& operator=(const HostileChatServer&) = delete;

    unsigned short port() const { return port_; }
    int connectionsServed() const { return served_.load(); }

  private:
    void run(const std::stop_token& stop);

    HostileChatKind kind_;
    Sender sender_;
    std::string certificateFile_;
    std::string keyFile_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<int> served_{0};
    std::jthread thread_;  // last: it starts once everything above exists
};

}  // namespace vorn::agent
