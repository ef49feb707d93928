// A server for request benchmarks: one thread answers every connection from an event loop, with replies
// made once (and compressed once when the client takes gzip), so that it costs little per request and
// serves every client's connections alike: a benchmark measures its clients, not how the server's
// threads happened to fall on the machine's cores. HTTP/1.1 GETs with keep-alive only.
#pragma once

#include <map>
#include <string>

namespace vorn::bench {

class ReplyServer {
  public:
    // Replies by path (the address without its query), each sent as "text/html; charset=UTF-8".
    explicit ReplyServer(const std::map<std::string, std::string>& bodiesByPath);
    ~ReplyServer();
    ReplyServer(const ReplyServer&) = delete;
    ReplyServer& operator=(const ReplyServer&) = delete;

    // The port it listens on at 127.0.0.1, or 0 when it could not listen.
    int port() const { return port_; }
    // Answers until the process ends.
    [[noreturn]] void serveForever();

  private:
    struct Replies {
        std::string plain;  // the whole reply, status line to body
        std::string gzip;
    };
    struct Connection {
        std::string received;
        std::string toSend;
    };

    void accept();
    // Reads what came and answers each whole request in it; false when the connection is to be closed.
    bool readFrom(int socket, Connection& connection);
    // Writes as much as the socket takes; false on a failed write.
    bool writeTo(int socket, Connection& connection);
    const std::string& replyTo(std::string_view request) const;

    std::map<std::string, Replies, std::less<>> replies_;
    std::string notFound_;
    std::map<int, Connection> connections_;
    int listener_ = -1;
    int events_ = -1;
    int port_ = 0;
};

}  // namespace vorn::bench
