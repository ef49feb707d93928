// The demo server in-process on a free port, with a small fixtures folder of the test's own.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/Base64.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/DemoServer.h"
#include "apps/vornia-demo-server/ListenQueue.h"
#include "apps/vornia-demo-server/ListeningSocket.h"
#include "tests/Support/TempFolder.h"

namespace vorn::demo {
namespace {

constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n-rest-of-a-picture";
constexpr std::string_view kUploadLine =
    "POST /Vornia/imageUpload_uploadImage.action HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// A form's part holding a small picture, the last part of a form whose boundary is "B".
std::string smallPicturePart() {
    return "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n"
           "Content-Type: image/png\r\n\r\n" +
           std::string(kPng) + "\r\n--B--\r\n";
}

class DemoServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures_.write("tabs_getAnimation.action.json",
                        R"({"interval": "3", "imageURL": ["${SERVER}/a.png"]})");
        fixtures_.write("forum_getSectionList.action.json", R"({"pageList": [], "count": 0})");
        fixtures_.write("tabs_getWelcomeWords.action.json", R"({"content": "default"})");
        fixtures_.write("tabs_getWelcomeWords.action/customizeTabId=1004.json", R"({"content": "欢迎"})");
        fixtures_.write("tabs_getWelcomeWords.action/current=2.json", R"({"content": "page two"})");
        fixtures_.write("broken.action.json", "{not json");
        fixtures_.write("pictures/tea.png", std::string(kPng));
        server_.start();
    }

    httplib::Result get(const std::string& target) { return client().Get(target.c_str()); }

    httplib::Client client() { return httplib::Client(std::string(kListenHost), server_.port()); }

    // The server writes a request's line once its reply has gone out, so a test waits for the line.
    std::vector<std::string> logLinesOnceThereAre(std::size_t count) {
        std::unique_lock lock(logMutex_);
        logged_.wait_for(lock, std::chrono::seconds(10), [&] { return log_.size() >= count; });
        return log_;
    }

    std::string lastLogLine() {
        const auto lines = logLinesOnceThereAre(++requestsSent_);
        return lines.empty() ? std::string() : lines.back();
    }

    testing::TempFolder fixtures_;
    testing::TempFolder uploads_;
    std::mutex logMutex_;
    std::condition_variable logged_;
    std::vector<std::string> log_;
    std::size_t requestsSent_ = 0;
    DemoServer server_{{fixtures_.path(), uploads_.path(), 0}, [this](const std::string& line) {
                           {
                               const std::lock_guard lock(logMutex_);
                               log_.push_back(line);
                           }
                           logged_.notify_all();
                       }};
};

TEST_F(DemoServerTest, ActionRepliesComeFromTheFixtureTheParametersChoose) {
    struct Case {
        std::string target;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/Vornia/tabs_getWelcomeWords.action?jsoncallback=vorniacallback&appId=1001",
         R"(vorniacallback({"content":"default"}))"},
        {"/Vornia/tabs_getWelcomeWords.action?customizeTabId=1004&jsoncallback=vorniacallback",
         "vorniacallback({\"content\":\"欢迎\"})"},
        // customizeTabId is tried before current, but only where it has a file.
        {"/Vornia/tabs_getWelcomeWords.action?customizeTabId=9&current=2&jsoncallback=vorniacallback",
         R"(vorniacallback({"content":"page two"}))"},
        {"/Vornia/tabs_getWelcomeWords.action?customizeTabId=1004&current=2&jsoncallback=vorniacallback",
         "vorniacallback({\"content\":\"欢迎\"})"},
        // A value that is no plain file name is never looked up.
        {"/Vornia/tabs_getWelcomeWords.action?customizeTabId=..%2F..%2Fetc&jsoncallback=vorniacallback",
         R"(vorniacallback({"content":"default"}))"},
        // The push registration names no callback and strips "null(" and ")".
        {"/Vornia/tabs_getWelcomeWords.action?uuid=abc_1001", R"(null({"content":"default"}))"},
    };
    for (const auto& [target, body] : cases) {
        SCOPED_TRACE(target);
        const auto result = get(target);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, body);
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json; charset=UTF-8");
    }
}

TEST_F(DemoServerTest, FixturesNameTheServerByItsOwnAddress) {
    const auto result = get("/Vornia/tabs_getAnimation.action?projectId=1001&jsoncallback=vorniacallback");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body,
              "vorniacallback({\"interval\":\"3\",\"imageURL\":[\"" + server_.baseAddress() + "/a.png\"]})");
}

// The demo plays the map service's coordinate conversion: a device position comes back shifted, as the
// map service's own coordinates lie, in Base64 texts; a position that is no number is refused.
TEST_F(DemoServerTest, TheMapServicesConversionAnswersEachPosition) {
    const auto result = get("/ag/coord/convert?from=0&to=2&x=120.148000&y=30.259000");
    ASSERT_TRUE(result);
    const auto reply = platform::Dictionary::parse(result->body, nullptr, false);
    EXPECT_EQ(platform::base64Decode(platform::stringForKey(reply, "x")), "120.15260000");
    EXPECT_EQ(platform::base64Decode(platform::stringForKey(reply, "y")), "30.25660000");

    const auto refused = get("/ag/coord/convert?from=0&to=2&x=east&y=30.259000");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
}

TEST_F(DemoServerTest, RequestsThatHaveNoReplyFailWithAReasonInTheLog) {
    struct Case {
        std::string target;
        int status;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"/Vornia/tabs_unknown.action?jsoncallback=vorniacallback", 404,
         "GET /Vornia/tabs_unknown.action?jsoncallback=vorniacallback 404 (no reply for "
         "tabs_unknown.action)"},
        {"/Vornia/pictures", 404, "GET /Vornia/pictures 404 (no reply for pictures)"},
        {"/elsewhere", 404, "GET /elsewhere 404 (nothing at /elsewhere)"},
        // The library refuses an address this long before anyone reads it; the log says why.
        {"/Vornia/forum_getSectionList.action?q=" + std::string(9000, 'a'), 414,
         "- - 414 (a request line is taken up to 8192 bytes)"},
        {"/Vornia/broken.action", 500, "GET /Vornia/broken.action 500 (not valid JSON, or nested too deep: "},
        {"/Vornia/deep.action", 500, "GET /Vornia/deep.action 500 (not valid JSON, or nested too deep: "},
        // An encoded line break cannot start a line of its own (scripts read "listening on ...").
        {"/Vornia/x%0Alistening%20on%20127.0.0.1:1.action", 404,
         "GET /Vornia/x%0Alistening%20on%20127.0.0.1:1.action 404 (no reply for x\\x0Alistening on "
         "127.0.0.1:1.action)"},
        {"/Vornia/forum_getSectionList.action?jsoncallback=alert(1)", 400,
         "GET /Vornia/forum_getSectionList.action?jsoncallback=alert(1) 400 (jsoncallback must be a plain "
         "name)"},
    };
    fixtures_.write("deep.action.json",
                    "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    // The runtime asks for compressed replies: the log still shows the reason as it was written.
    for (const std::string encoding : {"", "gzip, deflate, br"}) {
        for (const auto& [target, status, logged] : cases) {
            SCOPED_TRACE(target.substr(0, 100) + " " + encoding);
            auto connection = client();
            connection.set_decompress(false);
            const auto result = encoding.empty()
                                    ? get(target)
                                    : connection.Get(target.c_str(), {{"Accept-Encoding", encoding}});
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, status);
            const auto line = lastLogLine();
            EXPECT_EQ(line.rfind(logged, 0), 0u) << line;
            EXPECT_EQ(line.back(), ')') << line;
        }
    }
}

TEST_F(DemoServerTest, TheLoggedReasonIsReadableWhenTheReplyIsCompressed) {
    const auto result = client().Get("/Vornia/tabs_unknown.action", {{"Accept-Encoding", "gzip, deflate"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(lastLogLine(), "GET /Vornia/tabs_unknown.action 404 (no reply for tabs_unknown.action)");
}

TEST_F(DemoServerTest, AChangedFixtureIsReadAgain) {
    const std::string target = "/Vornia/forum_getSectionList.action?jsoncallback=vorniacallback";
    ASSERT_EQ(get(target)->body, R"(vorniacallback({"pageList":[],"count":0}))");
    ASSERT_EQ(get(target)->body, R"(vorniacallback({"pageList":[],"count":0}))");
    fixtures_.write("forum_getSectionList.action.json", R"({"pageList": [1], "count": 1})");
    EXPECT_EQ(get(target)->body, R"(vorniacallback({"pageList":[1],"count":1}))");
}

// A socket listening on a free loopback port with a queue of one, which never accepts; closed when it
// goes. One that shares its port sets SO_REUSEPORT, as the HTTP library's binding does.
class BareListener {
  public:
    explicit BareListener(bool sharesPort = false) : descriptor_(::socket(AF_INET, SOCK_STREAM, 0)) {
        const int on = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool listening =
            (!sharesPort || setsockopt(descriptor_, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) == 0) &&
            ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(descriptor_, 1) == 0 &&
            getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        EXPECT_TRUE(listening) << std::strerror(errno);
        port_ = listening ? ntohs(address.sin_port) : 0;
    }
    ~BareListener() { ::close(descriptor_); }
    BareListener(const BareListener&) = delete;
    BareListener& operator=(const BareListener&) = delete;

    int port() const { return port_; }

  private:
    int descriptor_;
    int port_ = 0;
};

// A second server on a port in use is refused with the system's reason, and the first one goes on: whether
// the port is the demo server's own, or a socket's bound as the HTTP library binds (SO_REUSEPORT), which
// the system lets share its port with any other socket that sets it.
TEST_F(DemoServerTest, APortInUseIsRefusedWithTheSystemsReason) {
    const BareListener shared(true);
    ASSERT_NE(shared.port(), 0);
    for (const int port : {server_.port(), shared.port()}) {
        SCOPED_TRACE(port);
        DemoServer second({fixtures_.path(), uploads_.path(), port}, [](const std::string&) {});
        try {
            second.start();
            ADD_FAILURE() << "a second server listens on the port";
        } catch (const std::runtime_error& refusal) {
            EXPECT_EQ(std::string(refusal.what()),
                      "cannot listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use");
        }
    }
    const auto result = get("/Vornia/tabs_getWelcomeWords.action?jsoncallback=vorniacallback");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
}

// A connection to the server made by hand, closed when it goes; from another loopback address when
// one is given, so that the server counts it apart from the test's own requests.
class RawConnection {
  public:
    explicit RawConnection(int port, const char* from = nullptr)
        : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (from) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            inet_pton(AF_INET, from, &source.sin_addr);
            if (::bind(socket_, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0) {
                return;
            }
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(socket_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    bool send(std::string_view bytes) const {
        return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0;
    }
    // A whole reply (header and a body of its Content-Length), or what came before the connection ended
    // or nothing more came for five seconds.
    std::string receiveReply() const {
        const timeval patience{5, 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::string reply;
        std::array<char, 4096> chunk{};
        while (!isWhole(reply)) {
            const ssize_t count = ::recv(socket_, chunk.data(), chunk.size(), 0);
            if (count <= 0) {
                break;
            }
            reply.append(chunk.data(), static_cast<std::size_t>(count));
        }
        return reply;
    }
    // Whether the server has closed the connection by now, at most `patience` from now.
    bool isClosedWithin(std::chrono::milliseconds patience) const {
        pollfd polled{socket_, POLLIN, 0};
        if (::poll(&polled, 1, static_cast<int>(patience.count())) <= 0) {
            return false;
        }
        char byte = 0;
        return ::recv(socket_, &byte, 1, MSG_DONTWAIT) <= 0;
    }
    // Whether the server has ended the connection by now, at most `patience` from now, after whatever
    // it answered first.
    bool isEndedWithin(std::chrono::milliseconds patience) const {
        const auto until = std::chrono::steady_clock::now() + patience;
        std::array<char, 4096> chunk{};
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd polled{socket_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&polled, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            if (::recv(socket_, chunk.data(), chunk.size(), MSG_DONTWAIT) <= 0) {
                return true;
            }
        }
    }
    // Whether the server still holds the connection open (it has neither closed it nor answered).
    bool isHeldOpen() const {
        char byte = 0;
        return ::recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 &&
               (errno == EAGAIN || errno == EWOULDBLOCK);
    }

  private:
    static bool isWhole(const std::string& reply) {
        const auto headerEnd = reply.find("\r\n\r\n");
        if (headerEnd == std::string::npos) {
            return false;
        }
        const auto length = reply.find("Content-Length: ");
        const std::size_t bodyLength =
            length < headerEnd ? std::stoul(reply.substr(length + std::strlen("Content-Length: "))) : 0;
        return reply.size() >= headerEnd + 4 + bodyLength;
    }

    int socket_;
    bool connected_ = false;
};

TEST_F(DemoServerTest, OneConnectionCarriesManyRequests) {
    // The application fetches a page's pictures one after another over a few connections.
    RawConnection connection(server_.port());
    ASSERT_TRUE(connection.connected());
    const std::string request = "GET /Vornia/tabs_getWelcomeWords.action HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int sent = 1; sent <= 8; ++sent) {
        ASSERT_TRUE(connection.send(request));
        const std::string reply = connection.receiveReply();
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << "request " << sent;
        EXPECT_EQ(reply.find("Connection: close"), std::string::npos) << "request " << sent;
    }
}

TEST_F(DemoServerTest, SlowAndIdleClientsLeaveRoomForEveryoneElse) {
    // Timeouts far longer than the test: only enough workers can answer while these clients hold theirs.
    DemoServer patient({fixtures_.path(), uploads_.path(), 0, std::chrono::seconds(600)},
                       [](const std::string&) {});
    patient.start();
    std::vector<std::unique_ptr<RawConnection>> slow;
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawConnection>(patient.port()));
        ASSERT_TRUE(slow.back()->connected() && slow.back()->send("G"));
    }
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<RawConnection>(patient.port()));
        ASSERT_TRUE(idle.back()->connected());
    }
    httplib::Client client(std::string(kListenHost), patient.port());
    client.set_read_timeout(std::chrono::seconds(300));
    const auto result = client.Get("/Vornia/forum_getSectionList.action?jsoncallback=vorniacallback");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    for (const auto& connection : slow) {
        EXPECT_TRUE(connection->isHeldOpen());
    }
}

// Clients that trickle their headers a byte at a time hold no worker and are cut when the header as a
// whole has taken too long.
TEST_F(DemoServerTest, TricklingHeadersAreCutAtTheDeadlineAndStarveNoOne) {
    DemoServerOptions options{fixtures_.path(), uploads_.path(), 0};
    options.headerDeadline = std::chrono::seconds(1);
    options.connectionsPerAddress = 200;
    DemoServer guarded(options, [](const std::string&) {});
    guarded.start();
    std::vector<std::unique_ptr<RawConnection>> trickling;
    const auto opened = std::chrono::steady_clock::now();
    for (int i = 0; i < 150; ++i) {
        trickling.push_back(std::make_unique<RawConnection>(guarded.port(), "127.0.0.2"));
        ASSERT_TRUE(trickling.back()->connected() && trickling.back()->send("G"));
    }
    std::atomic<bool> done = false;
    std::thread trickler([&] {
        while (!done) {
            for (const auto& connection : trickling) {
                connection->send("E");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });

    // Answered while the trickling bodies still hold the workers their address may have.
    httplib::Client client(std::string(kListenHost), guarded.port());
    client.set_read_timeout(std::chrono::milliseconds(1500));
    const auto result = client.Get("/Vornia/forum_getSectionList.action?jsoncallback=vorniacallback");
    std::size_t cut = 0;
    for (const auto& connection : trickling) {
        cut += connection->isClosedWithin(std::chrono::seconds(10)) ? 1 : 0;
    }
    const auto allCut = std::chrono::steady_clock::now();
    done = true;
    trickler.join();

    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(cut, trickling.size());
    EXPECT_GE(allCut - opened, options.headerDeadline);  // not before the deadline
}

// Clients that announce a large body and send it a byte at a time hold no worker while it comes, and
// are cut when the body as a whole has taken too long.
TEST_F(DemoServerTest, TricklingBodiesAreCutAtTheDeadlineAndLeaveWorkersForOthers) {
    DemoServerOptions options{fixtures_.path(), uploads_.path(), 0, std::chrono::seconds(600)};
    options.bodyDeadline = std::chrono::milliseconds(2500);
    DemoServer guarded(options, [](const std::string&) {});
    guarded.start();
    const std::string header =
        "POST /Vornia/imageUpload_uploadImage.action HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/octet-stream\r\nContent-Length: 1000000\r\n\r\n";
    std::vector<std::unique_ptr<RawConnection>> trickling;
    const auto opened = std::chrono::steady_clock::now();
    for (int i = 0; i < 40; ++i) {
        trickling.push_back(std::make_unique<RawConnection>(guarded.port(), "127.0.0.2"));
        ASSERT_TRUE(trickling.back()->connected() && trickling.back()->send(header));
    }
    std::atomic<bool> done = false;
    std::thread trickler([&] {
        while (!done) {
            for (const auto& connection : trickling) {
                connection->send("x");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    // Answered while the trickling bodies still hold the workers their address may have.
    httplib::Client client(std::string(kListenHost), guarded.port());
    client.set_read_timeout(std::chrono::milliseconds(1500));
    const auto result = client.Get("/Vornia/forum_getSectionList.action?jsoncallback=vorniacallback");
    std::size_t cut = 0;
    for (const auto& connection : trickling) {
        cut += connection->isEndedWithin(std::chrono::seconds(10)) ? 1 : 0;
    }
    const auto allCut = std::chrono::steady_clock::now();
    done = true;
    trickler.join();

    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(cut, trickling.size());
    EXPECT_GE(allCut - opened, options.bodyDeadline);  // not before the deadline
}

// Slow bodies from the address every client of the demo shares: they wait off the workers, and those
// beyond the address's share of requests under way are closed, so that the application's own requests
// from 127.0.0.1 are still let in and answered at once.
TEST_F(DemoServerTest, SlowBodiesFromTheSharedAddressLeaveOtherRequestsAnsweredAtOnce) {
    const std::string header =
        "POST /Vornia/imageUpload_uploadImage.action HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/octet-stream\r\nContent-Length: 1000000\r\n\r\nx";
    for (const int count : {20, 200}) {
        SCOPED_TRACE(count);
        DemoServer guarded({fixtures_.path(), uploads_.path(), 0}, [](const std::string&) {});
        guarded.start();
        std::vector<std::unique_ptr<RawConnection>> slow;
        for (int i = 0; i < count; ++i) {
            slow.push_back(std::make_unique<RawConnection>(guarded.port()));
            slow.back()->send(header);  // one the server has closed already fails
        }
        // Once the server has looked at all of them it holds no more than its share.
        const std::size_t share = DemoServerOptions{}.requestsUnderWayPerAddress;
        std::vector<bool> closed(slow.size(), false);
        const auto closedCount = [&closed] {
            return static_cast<std::size_t>(std::ranges::count(closed, true));
        };
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (closedCount() + share < slow.size() && std::chrono::steady_clock::now() < patience) {
            for (std::size_t i = 0; i < slow.size(); ++i) {
                closed[i] = closed[i] || slow[i]->isClosedWithin(std::chrono::milliseconds(0));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GE(closedCount() + share, slow.size());

        httplib::Client client(std::string(kListenHost), guarded.port());
        client.set_connection_timeout(std::chrono::seconds(1));
        client.set_read_timeout(std::chrono::seconds(1));
        const auto result = client.Get("/Vornia/forum_getSectionList.action?jsoncallback=vorniacallback");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
    }
}

TEST_F(DemoServerTest, ConnectionsBeyondTheBoundOfTheirAddressAreClosed) {
    DemoServerOptions options{fixtures_.path(), uploads_.path(), 0, std::chrono::seconds(60)};
    options.headerDeadline = std::chrono::seconds(60);
    options.connectionsPerAddress = 20;
    DemoServer guarded(options, [](const std::string&) {});
    guarded.start();
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < 30; ++i) {
        crowd.push_back(std::make_unique<RawConnection>(guarded.port(), "127.0.0.2"));
        ASSERT_TRUE(crowd.back()->connected());
    }
    // Taken after the crowd (connections are accepted in turn): by its answer every one was looked at.
    httplib::Client client(std::string(kListenHost), guarded.port());
    const auto result = client.Get("/Vornia/forum_getSectionList.action");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        EXPECT_EQ(crowd[i]->isHeldOpen(), i < 20) << "connection " << i;
    }
}

TEST_F(DemoServerTest, LogsOneLinePerRequestWithoutSecrets) {
    ASSERT_TRUE(
        get("/Vornia/tabs_memberLogin.action?userName=li&password=hunter22&token=abcdef&projectId=1001"));
    ASSERT_TRUE(get("/Vornia/tabs_firstInstall.action?uuid=abcdef_1001&token=abcdef_1001&platform=2"));
    auto lines = logLinesOnceThereAre(2);
    ASSERT_EQ(lines.size(), 2u);
    // Each line is written once its reply has gone out, so the second may come first.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines[0].rfind("GET /Vornia/tabs_firstInstall.action?uuid=***&token=***&platform=2 404", 0), 0u)
        << lines[0];
    EXPECT_EQ(
        lines[1].rfind(
            "GET /Vornia/tabs_memberLogin.action?userName=***&password=***&token=***&projectId=1001 200", 0),
        0u)
        << lines[1];
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("abcdef"), std::string::npos) << line;
        EXPECT_EQ(line.find("hunter22"), std::string::npos) << line;
    }
}

TEST_F(DemoServerTest, UploadedPictureIsKeptUnderANameOfItsOwnAndServedBack) {
    const httplib::MultipartFormDataItems parts = {
        {"file", std::string(kPng), "../../uploadFeedbackImage.png", "image/png"},
        {"appId", "1001", "", ""},
        {"token", "abcdef", "", ""},
    };
    const auto result = client().Post("/Vornia/imageUpload_uploadImage.action", parts);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    const auto reply = nlohmann::json::parse(result->body);
    EXPECT_EQ(reply["status"], true);
    const std::string url = reply["url"];
    const auto prefix = server_.baseAddress() + "/Vornia/uploads/";
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    const auto name = url.substr(prefix.size());
    EXPECT_TRUE(platform::regexMatches(name, "[0-9a-f]{32}\\.png")) << name;

    const auto servedBack = get(url.substr(server_.baseAddress().size()));
    ASSERT_TRUE(servedBack);
    EXPECT_EQ(servedBack->status, 200);
    EXPECT_EQ(servedBack->body, kPng);
    EXPECT_EQ(servedBack->get_header_value("Content-Type"), "image/png");
    for (const auto& line : logLinesOnceThereAre(2)) {
        EXPECT_EQ(line.find("abcdef"), std::string::npos) << line;
    }
}

TEST_F(DemoServerTest, UploadsThatAreNoPictureAreRefused) {
    struct Case {
        std::string name;
        httplib::MultipartFormDataItems parts;
    };
    const std::vector<Case> cases = {
        {"not a picture",
         {{"file", "<script>alert(1)</script>", "a.png", "image/png"}, {"appId", "1001", "", ""}}},
        {"no file part", {{"appId", "1001", "", ""}}},
        {"empty file", {{"file", "", "a.png", "image/png"}}},
    };
    for (const auto& [name, parts] : cases) {
        SCOPED_TRACE(name);
        const auto result = client().Post("/Vornia/imageUpload_uploadImage.action", parts);
        ASSERT_TRUE(result);
        const auto reply = nlohmann::json::parse(result->body);
        EXPECT_EQ(reply["status"], false);
        EXPECT_FALSE(std::string(reply["msg"]).empty());
    }
    EXPECT_TRUE(platform::FileManager::defaultManager().contentsOfDirectory(uploads_.path()).empty());
}

// A request body is bounded as it comes, whatever its framing: one larger than the server takes is
// refused (413) as soon as its length or its chunks' sizes show it, none of it read or stored, and the
// connection ends; a compressed one is refused too (415), as its size would only show once inflated. A
// chunked picture within the bound is kept.
TEST_F(DemoServerTest, ARequestBodyIsBoundedAsItComesWhateverItsFraming) {
    constexpr std::size_t kLargest = 8 * 1024 * 1024;
    const std::string header =
        "POST /Vornia/imageUpload_uploadImage.action HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: multipart/form-data; boundary=B\r\n";
    const std::string picturePart = smallPicturePart();
    const auto chunk = [](std::string_view data) {
        std::array<char, 32> size{};
        std::snprintf(size.data(), size.size(), "%zx\r\n", data.size());
        return size.data() + std::string(data) + "\r\n";
    };
    const auto chunked = header + "Transfer-Encoding: chunked\r\n\r\n";
    std::string largestChunks = chunked;
    for (int i = 0; i < 8; ++i) {
        largestChunks += chunk(std::string(kLargest / 8, 'x'));
    }
    // A picture padded to 20 MB, in chunks of 1 MB, sent without waiting for an answer.
    std::string largePicture = chunked + chunk(picturePart.substr(0, picturePart.find("\r\n--B--")));
    for (int i = 0; i < 20; ++i) {
        largePicture += chunk(std::string(kLargest / 8, 'x'));
    }
    largePicture += chunk("\r\n--B--\r\n") + "0\r\n\r\n";
    const std::string tooLarge = "a request body is taken up to 8388608 bytes";
    struct Case {
        const char* what;
        std::string request;
        int status;
        std::string reason;  // logged with the status
        std::size_t kept;    // uploads, after this request
    };
    const std::vector<Case> cases = {
        {"a length past the bound, none of the body sent",
         header + "Content-Length: " + std::to_string(kLargest + 1) + "\r\n\r\n", 413, tooLarge, 0},
        {"chunks of the bound's size and the size line of one more, its data never sent",
         largestChunks + "1\r\n", 413, tooLarge, 0},
        {"one chunk whose size line says 100 MB", chunked + "6400000\r\n", 413, tooLarge, 0},
        {"a picture of 20 MB in chunks", largePicture, 413, tooLarge, 0},
        {"a compressed body",
         header + "Content-Encoding: gzip\r\nContent-Length: 10\r\n\r\n\x1f\x8b" + std::string(8, 'x'), 415,
         "a request body is taken as it is sent, not compressed", 0},
        {"a chunked picture",
         chunked + chunk(picturePart.substr(0, 60)) + chunk(picturePart.substr(60)) + "0\r\n\r\n", 200, "",
         1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& each = cases[i];
        SCOPED_TRACE(each.what);
        RawConnection connection(server_.port());
        ASSERT_TRUE(connection.connected());
        connection.send(each.request);  // cut short when the server refuses it first
        const std::string reply = connection.receiveReply();
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 " + std::to_string(each.status))) << reply.substr(0, 200);
        const auto lines = logLinesOnceThereAre(i + 1);
        ASSERT_EQ(lines.size(), i + 1);
        EXPECT_EQ(lines.back(), "POST /Vornia/imageUpload_uploadImage.action " + std::to_string(each.status) +
                                    (each.reason.empty() ? "" : " (" + each.reason + ")"));
        EXPECT_EQ(platform::FileManager::defaultManager().contentsOfDirectory(uploads_.path()).size(),
                  each.kept);
        if (each.status == 413) {
            EXPECT_TRUE(connection.isEndedWithin(std::chrono::seconds(5)));  // the rest is never read
        }
    }
}

// A client that waits for leave to send its body (curl does above 1 MB) is answered as soon as its header
// comes, never left to its own timeout: "100 Continue" where the body will be taken, the refusal where it
// will not. The body taken is answered once, and the kept-alive connection takes the next: more of the
// largest bodies, one after another, than the bodies under way may hold together, as each answered one
// gives its room back.
TEST_F(DemoServerTest, AClientWaitingToSendItsBodyIsAnsweredAtItsHeader) {
    const std::string header =
        std::string(kUploadLine) + "Content-Type: application/octet-stream\r\nExpect: 100-continue\r\n";
    const std::string body(kLargestUpload, 'x');
    RawConnection connection(server_.port());
    ASSERT_TRUE(connection.connected());
    for (std::size_t sent = 0; sent <= kUploadBytesAtOnce / kLargestUpload; ++sent) {
        SCOPED_TRACE(sent);
        ASSERT_TRUE(connection.send(header + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n"));
        ASSERT_EQ(connection.receiveReply(), "HTTP/1.1 100 Continue\r\n\r\n");
        ASSERT_TRUE(connection.send(body));
        const std::string reply = connection.receiveReply();
        ASSERT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply.substr(0, 200);
        EXPECT_NE(reply.find("no picture in the file part"), std::string::npos) << reply;
    }

    RawConnection tooLarge(server_.port());
    ASSERT_TRUE(tooLarge.connected());
    ASSERT_TRUE(tooLarge.send(header + "Content-Length: " + std::to_string(kLargestUpload + 1) + "\r\n\r\n"));
    const std::string reply = tooLarge.receiveReply();
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 413")) << reply.substr(0, 200);
    EXPECT_TRUE(tooLarge.isEndedWithin(std::chrono::seconds(5)));
}

// What the bodies of the requests under way hold together is bounded: while requests of the largest body
// fill the bound, each held open with its body under way, a request with a body is refused (503) at its
// header, none of its body read or kept, its connection ended and a line logged; a request without one is
// answered. Once those under way end, however they end, their room is free again, all of it.
TEST_F(DemoServerTest, BodiesUnderWayAreBoundedTogetherAndGiveTheirRoomBackWhenTheyEnd) {
    const std::string largestHeader =
        std::string(kUploadLine) +
        "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(kLargestUpload) +
        "\r\n";
    const auto fillTheBound = [&] {
        std::vector<std::unique_ptr<RawConnection>> underWay;
        for (std::size_t i = 0; i < kUploadBytesAtOnce / kLargestUpload; ++i) {
            underWay.push_back(std::make_unique<RawConnection>(server_.port()));
            EXPECT_TRUE(underWay.back()->connected() && underWay.back()->send(largestHeader + "\r\nsome"));
        }
        return underWay;
    };
    const std::string picture = smallPicturePart();
    const std::string pictureUpload =
        std::string(kUploadLine) +
        "Content-Type: multipart/form-data; boundary=B\r\nContent-Length: " + std::to_string(picture.size()) +
        "\r\n\r\n" + picture;
    const std::string refusedLine =
        "POST /Vornia/imageUpload_uploadImage.action 503 (the server holds as many request bodies as it "
        "takes at once; send it again later)";
    const auto expectRefused = [this](const std::string& request) {
        RawConnection connection(server_.port());
        ASSERT_TRUE(connection.connected() && connection.send(request));
        const std::string reply = connection.receiveReply();
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 503")) << reply.substr(0, 200);
        EXPECT_TRUE(connection.isEndedWithin(std::chrono::seconds(5)));
    };

    auto underWay = fillTheBound();
    {
        SCOPED_TRACE("a client waiting for leave to send its body");
        expectRefused(largestHeader + "Expect: 100-continue\r\n\r\n");
    }
    {
        SCOPED_TRACE("a small picture sent whole with its header");
        expectRefused(pictureUpload);
    }
    const auto bodiless = get("/Vornia/forum_getSectionList.action?jsoncallback=vorniacallback");
    ASSERT_TRUE(bodiless);
    EXPECT_EQ(bodiless->status, 200);
    const auto lines = logLinesOnceThereAre(3);
    EXPECT_EQ(std::ranges::count(lines, refusedLine), 2);
    EXPECT_TRUE(platform::FileManager::defaultManager().contentsOfDirectory(uploads_.path()).empty());
    for (const auto& connection : underWay) {
        EXPECT_TRUE(connection->isHeldOpen());
    }

    underWay.clear();  // their clients end them, mid-body
    underWay = fillTheBound();
    {
        SCOPED_TRACE("the bound full again");
        expectRefused(pictureUpload);
    }
    for (const auto& connection : underWay) {
        EXPECT_TRUE(connection->isHeldOpen());
    }
    underWay.clear();
    RawConnection accepted(server_.port());
    ASSERT_TRUE(accepted.connected() && accepted.send(pictureUpload));
    const std::string reply = accepted.receiveReply();
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply.substr(0, 200);
    EXPECT_EQ(platform::FileManager::defaultManager().contentsOfDirectory(uploads_.path()).size(), 1u);
}

TEST_F(DemoServerTest, PicturesAreServedInEverySizeTheAppAsksFor) {
    for (const std::string name : {"tea.png", "tea_r160x120.png"}) {
        const auto result = get("/Vornia/pictures/" + name);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << name;
        EXPECT_EQ(result->body, kPng) << name;
    }
    for (const std::string name : {"other.png", "tea.txt", "..%2Ftea.png"}) {
        const auto result = get("/Vornia/pictures/" + name);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404) << name;
    }
}

// Opens a connection to `port` without waiting on it; answers the socket.
int startConnecting(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return socket;
}

bool hasConnected(int socket) {
    pollfd descriptor{socket, POLLOUT, 0};
    int error = -1;
    socklen_t size = sizeof error;
    return ::poll(&descriptor, 1, 200) == 1 && getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
           error == 0;
}

// How many of eight connections opened at once to the port are made, none of them accepted.
int connectedOfEightAtOnce(int port) {
    std::vector<int> sockets;
    for (int i = 0; i < 8; ++i) {
        sockets.push_back(startConnecting(port));
    }
    int connected = 0;
    for (const int socket : sockets) {
        connected += hasConnected(socket) ? 1 : 0;
        ::close(socket);
    }
    return connected;
}

TEST(ListenQueueTest, AWidenedQueueHoldsEightConnectionsOpenedAtOnce) {
    // A socket that listens with a queue of one and never accepts: a connection request beyond its queue
    // is dropped, and its client would try again only a second later.
    const BareListener listener;
    const int port = listener.port();
    ASSERT_NE(port, 0);

    EXPECT_FALSE(widenListenQueue(0));  // no socket listens on it
    EXPECT_TRUE(widenListenQueue(port));
    EXPECT_EQ(connectedOfEightAtOnce(port), 8);
}

// The demo server's own socket, as the application's start-up requests find it before it accepts them.
TEST(ListenQueueTest, TheServersListeningSocketHoldsEightConnectionsOpenedAtOnce) {
    const ListeningSocket listening = openListeningSocket(std::string(kListenHost), 0);
    EXPECT_EQ(connectedOfEightAtOnce(listening.port), 8);
    ::close(listening.descriptor);
}

}  // namespace
}  // namespace vorn::demo
