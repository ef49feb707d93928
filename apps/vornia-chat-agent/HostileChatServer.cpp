/*
 * Plays a scripted XMPP server on the loopback interface for tests of the chat client. A kind's
 * name is turned into the bytes to send, the constructor opens the port and starts a thread, and
 * that thread takes clients one after another through the login using a PeerConnection. The first
 * connection accepted is the one that gets the kind's bytes; later ones get just the good message.
 * Waits on sockets are cut into short timeouts so that the destructor's stop request is noticed
 * soon.
 */
#include "apps/vornia-chat-agent/HostileChatServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace vorn::agent {

namespace {

constexpr int kWaitMilliseconds = 100;  // how long a read or write waits before the stop is looked at
constexpr std::size_t kEndlessChunk = 16 * 1024;

std::string repeated(std::string_view text, std::size_t count) {
    std::string all;
    all.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        all += text;
    }
    return all;
}

// The names are numbered because XML forbids the same attribute twice in one tag. A count of 2
// gives " a0='' a1=''".
std::string manyAttributes(std::size_t count) {
    std::string all;
    for (std::size_t i = 0; i < count; ++i) {
        all += " a" + std::to_string(i) + "=''";
    }
    return all;
}

// The stream element is left open on purpose, since an XMPP stream stays one open element while
// the connection lasts.
std::string streamHeader(std::string_view domain) {
    return "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
           "xmlns:stream='http://etherx.jabber.org/streams' id='hostile' from='" +
           std::string(domain) + "' version='1.0'>";
}

struct SslContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

// One client's connection, plain until STARTTLS and encrypted after it. Reads and writes give up when
// the server is stopped or the client is gone.
class PeerConnection {
  public:
    // Takes over fd, which the destructor closes. The stop token is held by reference and must
    // outlive the connection. The timeout is 100 * 1000 microseconds, a tenth of a second, after
    // which a blocked call returns and the loops below can look at the stop.
    PeerConnection(int fd, const std::stop_token& stop) : fd_(fd), stop_(stop) {
        const timeval wait{0, kWaitMilliseconds * 1000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    }
    ~PeerConnection() {
        if (ssl_) {
            // Tells the client that the encrypted stream ends here, which has to happen while the
            // descriptor is still open. SSL_set_fd does not hand over the descriptor, so freeing
            // ssl_ afterwards does not close it a second time.
            SSL_shutdown(ssl_.get());
        }
        ::close(fd_);
    }
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    bool startTls(SSL_CTX* context) {
        ssl_.reset(SSL_new(context));
        SSL_set_fd(ssl_.get(), fd_);
        while (!stop_.stop_requested()) {
            // A timeout in the middle of the handshake shows up as a wish to read or write;
            // calling SSL_accept again then resumes where it stopped.
            const int accepted = SSL_accept(ssl_.get());
            if (accepted == 1) {
                return true;
            }
            const int error = SSL_get_error(ssl_.get(), accepted);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                return false;
            }
        }
        return false;
    }

    // Reads until what the client sent holds `token`, and drops what came up to its end.
    bool awaitText(std::string_view token) {
        while (!stop_.stop_requested()) {
            // What follows the token stays for the next wait. With "<stream:stream
            // to='x'><starttls" received, awaiting "<stream:stream" and then ">" leaves
            // "<starttls". A token split over two reads is found too, as the text accumulates.
            if (const auto at = received_.find(token); at != std::string::npos) {
                received_.erase(0, at + token.size());
                return true;
            }
            if (!readSome()) {
                return false;
            }
        }
        return false;
    }

    // Reads until one of the tokens comes, and answers the first to come (dropping what came up to its
    // end); empty when the client went first.
    std::string_view awaitAny(std::initializer_list<std::string_view> tokens) {
        while (!stop_.stop_requested()) {
            std::size_t first = std::string::npos;
            std::string_view found;
            for (const std::string_view token : tokens) {
                // A token not found gives npos, the largest value, which is never below first.
                // With "<auth" at 10 and "vorn-register" at 40, the former wins whatever the order
                // of the list.
                if (const auto at = received_.find(token); at < first) {
                    first = at;
                    found = token;
                }
            }
            if (!found.empty()) {
                received_.erase(0, first + found.size());
                // The view points into the caller's token and not into received_, so the erase
                // above does not touch it.
                return found;
            }
            if (!readSome()) {
                break;
            }
        }
        return {};
    }

    bool send(std::string_view bytes) {
        while (!bytes.empty() && !stop_.stop_requested()) {
            // After a timeout the next round passes the same pointer and length, as OpenSSL
            // demands of a repeated SSL_write; the view moves on only past bytes that were
            // written.
            const int wrote = ssl_ ? SSL_write(ssl_.get(), bytes.data(), static_cast<int>(bytes.size()))
                                   : static_cast<int>(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL));
            if (wrote > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(wrote));
            } else if (!mayRetry(wrote)) {
                return false;
            }
        }
        // False also when the stop came with bytes left over. An empty text counts as sent.
        return bytes.empty();
    }

    // Until the client closes the connection or the server stops.
    void drain() {
        while (!stop_.stop_requested() && readSome()) {
            // Nothing looks at this text, and dropping it keeps the buffer from growing while the
            // client stays.
            received_.clear();
        }
    }

  private:
    // Sits out timeouts until at least one byte has come. False means the client closed, the
    // connection failed or the server is stopping.
    bool readSome() {
        char buffer[4096];
        while (!stop_.stop_requested()) {
            const int read = ssl_ ? SSL_read(ssl_.get(), buffer, sizeof buffer)
                                  : static_cast<int>(::recv(fd_, buffer, sizeof buffer, 0));
            if (read > 0) {
                received_.append(buffer, static_cast<std::size_t>(read));
                return true;
            }
            if (!mayRetry(read)) {
                return false;
            }
        }
        return false;
    }

    // Whether a read or write that did nothing only timed out.
    bool mayRetry(int result) const {
        if (ssl_) {
            // SSL_get_error consults the thread's error queue, so it must run before the queue is
            // cleared. Clearing it keeps an old error from colouring the verdict on the next call.
            const int error = SSL_get_error(ssl_.get(), result);
            ERR_clear_error();
            return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
        }
        // A result of 0 from recv means the client closed the connection, so it is not retried.
        return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }

    int fd_;
    const std::stop_token& stop_;
    std::unique_ptr<SSL, SslFree> ssl_;
    std::string received_;
};

// Answers the registrations the client asks for until it logs in; false when it never does.
bool loggedIn(PeerConnection& peer) {
    // Each registration is answered with success, and the loop goes on until "<auth" comes. An
    // empty view means that the client left or the server is stopping.
    while (true) {
        const std::string_view asked = peer.awaitAny({"vorn-register", "<auth"});
        if (asked != "vorn-register") {
            return !asked.empty();
        }
        if (!peer.send("<iq type='result' id='vorn-register'/>")) {
            return false;
        }
    }
}

}  // namespace

// These names have to match the ones kindNamed tests for; the program's usage text prints this
// list.
std::vector<std::string> HostileChatServer::kindNames() {
    return {"deep-nesting", "many-attributes",   "flood",         "endless-body", "huge-body",
            "bad-utf8",     "control-character", "lone-surrogate"};
}

std::optional<HostileChatKind> HostileChatServer::kindNamed(std::string_view name, const Sender& sender) {
    const std::string kind(name);
    const std::string& domain = sender.domain;
    if (name == "deep-nesting") {  // about 350 KB, an element 50,000 deep
        return HostileChatKind{kind,
                               messageFrom(sender, "deep", repeated("<a>", 50000) + repeated("</a>", 50000))};
    }
    if (name == "many-attributes") {  // about 2.3 MB in one start tag
        return HostileChatKind{kind, "<message type='chat' from='listener@" + std::string(domain) + "'" +
                                         manyAttributes(200000) + "><body>x</body></message>"};
    }
    if (name == "flood") {  // 20,000 messages at once
        std::string flood;
        for (int i = 0; i < 20000; ++i) {
            // The numbered bodies, "flood 0" to "flood 19999", let a reader tell the messages
            // apart.
            flood += messageFrom(sender, "flood " + std::to_string(i));
        }
        return HostileChatKind{kind, flood};
    }
    if (name == "endless-body") {
        // The body is left open and the last field marks the kind as endless, so run keeps adding
        // text to it.
        return HostileChatKind{
            kind, "<message type='chat' from='listener@" + std::string(domain) + "'><body>", true};
    }
    if (name == "huge-body") {  // 20 MB of text
        // 20u << 20 is 20 * 1,048,576 = 20,971,520 characters.
        return HostileChatKind{kind, messageFrom(sender, std::string(20u << 20, 'x'))};
    }
    if (name == "bad-utf8") {
        // In UTF-8 the byte C3 must be followed by one from 80 to BF, which 28 is not, and FF and
        // FE occur nowhere in the encoding.
        return HostileChatKind{kind, messageFrom(sender, "caf\xC3\x28 \xFF\xFE")};
    }
    if (name == "control-character") {
        // The bytes sent are plain ASCII. The trouble appears when the parser resolves the
        // reference, as XML 1.0 does not allow this character even in that form.
        return HostileChatKind{kind, messageFrom(sender, "escape &#x1b; here")};
    }
    if (name == "lone-surrogate") {
        // D800 is one half of a surrogate pair and no character by itself, so XML does not allow a
        // reference to it.
        return HostileChatKind{kind, messageFrom(sender, "half &#xD800; a pair")};
    }
    return std::nullopt;
}

// The body and the inside text go in unescaped, which is what lets the kinds above place markup
// and character references in them. The inside text follows the body as its sibling.
std::string HostileChatServer::messageFrom(const Sender& sender, std::string_view body,
                                           std::string_view inside) {
    const std::string tab =
        sender.tabId.empty()
            ? std::string()
            : "<properties xmlns='http://www.jivesoftware.com/xmlns/xmpp/properties'><property>"
              "<name>customizeTabId</name><value type='string'>" +
                  sender.tabId + "</value></property></properties>";
    return "<message type='chat' from='listener@" + sender.domain + "/agent'><body>" + std::string(body) +
           "</body>" + tab + std::string(inside) + "</message>";
}

HostileChatServer::HostileChatServer(HostileChatKind kind, Sender sender, std::string certificateFile,
                                     std::string keyFile, unsigned short port)
    : kind_(std::move(kind)),
      sender_(std::move(sender)),
      certificateFile_(std::move(certificateFile)),
      keyFile_(std::move(keyFile)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Lets a fixed port be bound again soon after an earlier run, while old connections still
    // linger in the system.
    const int reuse = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // A failed socket call is caught here too. For port 0 the system picks a port, and getsockname
    // writes the real one back into address.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run when a constructor throws, so the socket has to be closed
        // here.
        if (listener_ >= 0) {
            ::close(listener_);
        }
        throw std::runtime_error("the hostile chat server cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the listener and port_ are set and need no lock to be read.
    thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

HostileChatServer::~HostileChatServer() {
    // The thread polls and accepts on the listener, so it has to be finished before the descriptor
    // is closed.
    thread_.request_stop();
    thread_.join();
    ::close(listener_);
}

void HostileChatServer::run(const std::stop_token& stop) {
    // A client gone while the server writes is told by the write's error, not by a signal.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // MSG_NOSIGNAL covers the plain sends only; OpenSSL's own writes to the socket depend on this
    // mask, which holds for this thread.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    const std::unique_ptr<SSL_CTX, SslContextFree> context(SSL_CTX_new(TLS_server_method()));
    if (SSL_CTX_use_certificate_chain_file(context.get(), certificateFile_.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context.get(), keyFile_.c_str(), SSL_FILETYPE_PEM) != 1) {
        return;
    }
    const std::string header = streamHeader(sender_.domain);
    const std::string saslNs = "urn:ietf:params:xml:ns:xmpp-sasl";
    while (!stop.stop_requested()) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kWaitMilliseconds) <= 0) {
            continue;
        }
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) {
            continue;
        }
        // Counted on accept, before the login, so a first client that drops out half way has still
        // used up the first turn.
        const bool first = served_.fetch_add(1) == 0;
        PeerConnection peer(fd, stop);
        // Each step runs only if the one before it succeeded, and the order is that of the
        // protocol. XMPP starts a new stream after TLS and again after the login, so the client's
        // opening tag is awaited and the header sent three times. Awaiting ">" takes in the rest
        // of that tag.
        const bool online =
            peer.awaitText("<stream:stream") && peer.awaitText(">") &&
            peer.send(
                header +
                "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
                "</stream:features>") &&
            peer.awaitText("<starttls") && peer.send("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>") &&
            peer.startTls(context.get()) && peer.awaitText("<stream:stream") && peer.awaitText(">") &&
            peer.send(header + "<stream:features><mechanisms xmlns='" + saslNs +
                      "'><mechanism>PLAIN</mechanism></mechanisms>"
                      "<register xmlns='http://jabber.org/features/iq-register'/></stream:features>") &&
            loggedIn(peer) && peer.send("<success xmlns='" + saslNs + "'/>") &&
            peer.awaitText("<stream:stream") && peer.awaitText(">") &&
            peer.send(
                header +
                "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>") &&
            peer.awaitText("vorn-bind") &&
            peer.send(
                "<iq type='result' id='vorn-bind'><bind "
                "xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>device@" +
                sender_.domain + "/phone</jid></bind></iq>");
        if (!online) {
            // Leaving the round destroys peer, which closes the connection.
            continue;
        }
        // Endless text starts only once the kind's bytes went out whole. It runs until the client
        // goes or the server stops, and no good message follows, because the body is still open.
        if (first && peer.send(kind_.hostileBytes) && kind_.endless) {
            const std::string chunk(kEndlessChunk, 'x');
            while (peer.send(chunk)) {
            }
            continue;
        }
        peer.send(messageFrom(sender_, kGoodBody));
        // Keeps the connection open until the client closes it. Further clients wait in the listen
        // queue meanwhile.
        peer.drain();
    }
}

}  // namespace vorn::agent
