/*
 * Replies are built whole, in plain and gzip form, before the loop starts; from then on a request
 * costs a lookup by path and a copy. One thread waits on epoll and keeps each socket's unread and
 * unsent bytes in connections_: readFrom turns whole requests into bytes of toSend, and writeTo
 * drains them. Client sockets are edge-triggered, so both go on until the socket has no more to
 * give or take. A constructor that fails leaves port() at 0, which a caller must check before
 * serveForever.
 */
#include "bench/ReplyServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "Platform/Foundation/Strings.h"

namespace vorn::bench {
namespace {

std::string gzipped(std::string_view text) {
    z_stream stream{};
    // 15 is the largest window, and the 16 added to it makes zlib write a gzip header and trailer
    // instead of its own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The single deflate call has to finish the stream, so the buffer is sized for the worst case
    // first and cut to total_out afterwards.
    std::string packed(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::string reply(std::string_view status, std::string_view body, bool isGzip) {
    std::string text = "HTTP/1.1 " + std::string(status) + "\r\nContent-Type: text/html; charset=UTF-8\r\n";
    if (isGzip) {
        text += "Content-Encoding: gzip\r\n";
    }
    // The length is that of the body as sent, compressed or not: on a kept connection it tells the
    // client where the reply ends.
    text += "Content-Length: " + std::to_string(body.size()) + "\r\nKeep-Alive: timeout=60\r\n\r\n";
    text += body;
    return text;
}

bool takesGzip(std::string_view request) {
    const std::string lowered = platform::toLower(request);
    const std::size_t field = lowered.find("\r\naccept-encoding:");
    if (field == std::string::npos) {
        return false;
    }
    // The match begins with a line break itself; without the 2 this search would find that one
    // again and leave an empty field.
    const std::size_t end = lowered.find("\r\n", field + 2);
    return std::string_view(lowered).substr(field, end - field).find("gzip") != std::string_view::npos;
}

}  // namespace

ReplyServer::ReplyServer(const std::map<std::string, std::string>& bodiesByPath)
    : notFound_(reply("404 Not Found", "", false)) {
    for (const auto& [path, body] : bodiesByPath) {
        replies_[path] = {reply("200 OK", body, false), reply("200 OK", gzipped(body), true)};
    }
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, so bind lets the system choose a free one and getsockname reads
    // it back.
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 1024) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    events_ = epoll_create1(EPOLL_CLOEXEC);
    epoll_event event{.events = EPOLLIN, .data = {.fd = listener_}};
    if (events_ >= 0 && epoll_ctl(events_, EPOLL_CTL_ADD, listener_, &event) == 0) {
        // Set last, so a port other than 0 means that the listener is also in the event set.
        port_ = ntohs(address.sin_port);
    }
}

ReplyServer::~ReplyServer() {
    // Sockets closed earlier have left the map, so none is closed twice.
    for (const auto& [socket, connection] : connections_) {
        close(socket);
    }
    if (events_ >= 0) {
        close(events_);
    }
    if (listener_ >= 0) {
        close(listener_);
    }
}

void ReplyServer::serveForever() {
    std::array<epoll_event, 64> ready{};
    while (true) {
        // A signal can make this -1; the loop below is then skipped and the wait begins again.
        const int count = epoll_wait(events_, ready.data(), static_cast<int>(ready.size()), -1);
        for (int i = 0; i < count; ++i) {
            const int socket = ready[static_cast<std::size_t>(i)].data.fd;
            if (socket == listener_) {
                accept();
                continue;
            }
            Connection& connection = connections_[socket];
            const auto what = ready[static_cast<std::size_t>(i)].events;
            // Reading comes before writing, so replies just queued go out in the same turn.
            const bool open = ((what & EPOLLIN) == 0 || readFrom(socket, connection)) &&
                              ((what & (EPOLLERR | EPOLLHUP)) == 0) && writeTo(socket, connection);
            if (!open) {
                // The system may give this number to the next client, whose entry must start
                // empty.
                connections_.erase(socket);
                close(socket);  // closing takes it out of the event set too
            }
        }
    }
}

void ReplyServer::accept() {
    while (true) {
        const int socket = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            return;
        }
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Edge-triggered, EPOLLOUT can stay registered: an idle socket, which is nearly always
        // writable, does not wake the loop again and again.
        epoll_event event{.events = EPOLLIN | EPOLLOUT | EPOLLET, .data = {.fd = socket}};
        epoll_ctl(events_, EPOLL_CTL_ADD, socket, &event);
        connections_[socket];
    }
}

bool ReplyServer::readFrom(int socket, Connection& connection) {
    std::array<char, 16384> buffer{};
    while (true) {
        const ssize_t got = read(socket, buffer.data(), buffer.size());
        if (got == 0) {
            return false;
        }
        if (got < 0) {
            if (errno != EAGAIN) {
                return false;
            }
            break;
        }
        connection.received.append(buffer.data(), static_cast<std::size_t>(got));
    }
    std::size_t end = 0;
    // Two and a half requests received give two replies in order, and the half stays for the next
    // read.
    while ((end = connection.received.find("\r\n\r\n")) != std::string::npos) {
        connection.toSend += replyTo(std::string_view(connection.received).substr(0, end + 4));
        connection.received.erase(0, end + 4);
    }
    return true;
}

bool ReplyServer::writeTo(int socket, Connection& connection) {
    while (!connection.toSend.empty()) {
        const ssize_t sent = write(socket, connection.toSend.data(), connection.toSend.size());
        if (sent < 0) {
            return errno == EAGAIN;  // the rest goes when the socket takes more
        }
        // If 30000 of 50000 bytes are taken, the other 20000 stay at the front for the next write.
        connection.toSend.erase(0, static_cast<std::size_t>(sent));
    }
    return true;
}

const std::string& ReplyServer::replyTo(std::string_view request) const {
    const std::size_t pathStart = request.find(' ') + 1;
    // For "GET /a/b?x=1 HTTP/1.1" the path runs from 4 to 8, "/a/b".
    const std::size_t pathEnd = request.find_first_of("? ", pathStart);
    const auto found = replies_.find(request.substr(pathStart, pathEnd - pathStart));
    if (found == replies_.end()) {
        return notFound_;
    }
    return takesGzip(request) ? found->second.gzip : found->second.plain;
}

}  // namespace vorn::bench
