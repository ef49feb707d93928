// The console's login against a server that answers, refuses, never answers or is not there: the answer
// says which, and only an accepted login starts the session and tells the member screens.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"
#include "tests/Runtime/ConsoleFixture.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::runtime {
namespace {

// The path as the server sees it: useServer puts /Vornia into the engine's base address, so the
// stubbed answers and the request counts must include it too.
constexpr const char* kLoginPath = "/Vornia/tabs_memberLogin.action";

// A port of 127.0.0.1 held by a socket that listens for nothing: a connection to it is refused.
class RefusingPort {
  public:
    // The zeroed address leaves the port at 0, so bind lets the system pick a free one and
    // getsockname reads back which. Without a call to listen, connections are refused, and holding
    // the socket open keeps the port from being given to another process meanwhile.
    RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~RefusingPort() { ::close(socket_); }
    // The destructor closes the descriptor, so a copy would close it a second time.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }

  private:
    int socket_;
    // Stays 0 if bind or getsockname fails.
    int port_ = 0;
};

class LoginConsoleTest : public ConsoleFixture {
  protected:
    // The base fixture is set up first, then the engine is pointed at the test's own server. The
    // observer counts login notifications in heard_, which lets a test prove that none was posted
    // as well as that one was.
    void SetUp() override {
        ConsoleFixture::SetUp();
        showInKeyWindow(std::make_shared<platform::ViewController>());
        useServer(server_.hostName());
        logins_.observe(screens::kUserLoginSuccess, [this](const platform::Notification&) { ++heard_; });
    }
    // Reachability and the JSON engine are shared by the whole process, so both are reset here;
    // otherwise a network switched off or this server's address would carry over into the next
    // test.
    void TearDown() override {
        platform::Reachability::shared().reset();
        VornJsonEngine::resetSharedEngine("");
        ConsoleFixture::TearDown();
    }

    static void useServer(const std::string& host) { VornJsonEngine::resetSharedEngine(host + "/Vornia"); }
    // The body is the JSON wrapped in a callback call, for example vorniacallback({"status":1}),
    // and not bare JSON.
    void answerLogin(const std::string& json) { server_.serve(kLoginPath, "vorniacallback(" + json + ")"); }
    // Ctrl-C at the terminal once the server holds the login request.
    void interruptOnceAsked() {
        // Has to be called before the login command, since the posted task runs only when the main
        // run loop turns. While the server has recorded no login request the task posts itself
        // again, and then it interrupts the console.
        platform::RunLoop::main().post([this] {
            if (server_.requestsFor(kLoginPath).empty()) {
                interruptOnceAsked();
            } else {
                console_.interrupt();
            }
        });
    }

    vorn::testing::TestHttpServer server_;
    platform::NotificationObservations logins_;
    int heard_ = 0;
};

TEST_F(LoginConsoleTest, TheAnswerSaysWhyNoMemberLoggedIn) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string answer;
    };
    // Lives until the end of the test, so its port stays refused while the cases run.
    const RefusingPort refusing;
    const std::string nobody = "127.0.0.1:" + std::to_string(refusing.port());
    // The cases run in order on one server and one engine. The third only shortens the limit and
    // relies on the silence the second set up; the fourth sets the address again and gives the
    // server an answer. A reason of a single space counts as none, so that refusal is told by its
    // status 2, and an empty object has neither to tell.
    const Case cases[] = {
        {"nothing listens", [&] { useServer(nobody); },
         "error: the server could not be reached at http://" + nobody + ": nothing logged in\n"},
        {"no answer, the wait cut short",
         [&] {
             useServer(server_.hostName());
             server_.neverAnswer(kLoginPath);
             interruptOnceAsked();
         },
         "the login was stopped after 0.0 s: nothing logged in\n"},
        {"no answer within the request's limit",
         [] { VornJsonEngine::sharedEngine()->setTimeoutInterval(platform::Duration(0.05)); },
         "error: the server gave no answer within 0.05 s: nothing logged in\n"},
        {"refused with a reason",
         [&] {
             useServer(server_.hostName());
             answerLogin(R"({"status":0,"reason":"密码错误"})");
         },
         "error: the server refused the login: 密码错误\n"},
        {"refused with a status only", [&] { answerLogin(R"({"status":2,"reason":" "})"); },
         "error: the server refused the login (status 2)\n"},
        {"refused with nothing", [&] { answerLogin("{}"); },
         "error: the server refused the login and said nothing of why\n"},
        {"accepted without a member", [&] { answerLogin(R"({"status":1,"reason":""})"); },
         "error: the server accepted the login but named no member: nothing logged in\n"},
        {"the server failed", [&] { server_.answerWithStatus(kLoginPath, 500); },
         "error: the login failed: HTTP status 500\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        EXPECT_EQ(run("login demo tea123456"), c.answer);
        EXPECT_FALSE(VornSessionCenter::defaultCenter().isLogin());
    }
    // Checked once after the loop, because the count runs over all the cases: a notification from
    // any one of them would show here.
    EXPECT_EQ(heard_, 0);
}

// A login the server did not answer, whether its limit ran out or Ctrl-C stopped it, ends its request: the
// next login asks the server again rather than join it, and is answered.
TEST_F(LoginConsoleTest, ARetriedLoginAsksTheServerAgain) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string answer;
    };
    const Case cases[] = {
        {"the request's limit ran out",
         [] { VornJsonEngine::sharedEngine()->setTimeoutInterval(platform::Duration(0.2)); },
         "error: the server gave no answer within 0.2 s: nothing logged in\n"},
        {"Ctrl-C", [this] { interruptOnceAsked(); },
         "the login was stopped after 0.0 s: nothing logged in\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the engine gets its address and the 3 s limit first, then prepare may
        // shorten the limit to 0.2 s. The Ctrl-C case keeps the 3 s, so its login ends by the
        // interrupt and not by the limit.
        useServer(server_.hostName());
        // A joined retry would wait out this limit and fail.
        VornJsonEngine::sharedEngine()->setTimeoutInterval(platform::Duration(3));
        server_.neverAnswer(kLoginPath);
        // Requests are counted from here because the server is shared by both cases.
        const std::size_t asked = server_.requestsFor(kLoginPath).size();
        c.prepare();
        EXPECT_EQ(run("login demo tea123456"), c.answer);

        // Replaces the silence with an accepted login, so the retry can succeed if it really
        // reaches the server.
        answerLogin(R"({"status":1,"id":"5001","surname":"茶友","reason":""})");
        EXPECT_EQ(run("login demo tea123456"), "logged in as demo\n");
        // One request for the login left unanswered and one for the retry; a retry that joined the
        // first would leave asked + 1.
        EXPECT_EQ(server_.requestsFor(kLoginPath).size(), asked + 2);
    }
}

// With the device's network off the login request never leaves: the answer says why, and the server
// hears nothing until the network is back.
TEST_F(LoginConsoleTest, WithTheNetworkOffTheLoginIsNotSent) {
    // The accepting answer is in place before the network goes off, so the failure can come only
    // from the network.
    answerLogin(R"({"status":1,"id":"5001","surname":"茶友","reason":""})");
    run("network off");
    EXPECT_EQ(run("login demo tea123456"),
              "error: the server could not be reached: the network is off: nothing logged in\n");
    EXPECT_TRUE(server_.requestsFor(kLoginPath).empty());

    run("network on");
    EXPECT_EQ(run("login demo tea123456"), "logged in as demo\n");
    // Exactly one request: the login tried while the network was off was not kept and sent later.
    EXPECT_EQ(server_.requestsFor(kLoginPath).size(), 1u);
}

// The console names the member by the login name that was typed, demo, while the session takes its
// id and displayed name from the answer's id and surname.
TEST_F(LoginConsoleTest, AnAcceptedLoginStartsTheSessionAndTellsTheMemberScreens) {
    answerLogin(R"({"status":1,"id":"5001","surname":"茶友","mobilePhone":"13800001001","reason":""})");
    EXPECT_EQ(run("login demo tea123456"), "logged in as demo\n");
    const VornSessionCenter& session = VornSessionCenter::defaultCenter();
    EXPECT_TRUE(session.isLogin());
    EXPECT_EQ(session.getCurrentMemberId(), "5001");
    EXPECT_EQ(session.getCurrentNibName(), "茶友");
    EXPECT_EQ(heard_, 1);
    const auto sent = server_.requestsFor(kLoginPath);
    // An assertion that ends the test, because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("userName"), "demo");
}

}  // namespace
}  // namespace vorn::runtime
