// The console's `login`: a demo member logs in through the server's own login check, as the member
// screen's form would. The answer says what happened: the member logged in, the server could not be
// reached, gave no answer within the request's own limit, or refused the login (in its own words where it
// gave any); Ctrl-C ends the wait and the request with it. Every login asks the server afresh: a request
// the console stopped waiting for is cancelled, so a retry never joins it. A member screen whose login
// form shows hears of the login and leaves the form.
#include <memory>

#include "Classes/Screens/MemberLogin.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ServerReplies.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {
namespace {

// Past the request's own limit, which ends it first: the console's wait ends on its own only should the
// request's end not be heard.
constexpr platform::Duration kGraceAfterLimit{1.0};

// What came back for the login request: the server's reply, or the request's failure.
struct LoginAnswer {
    std::optional<platform::Dictionary> reply;
    std::optional<platform::HttpError> error;
    bool came() const { return reply || error; }
};

}  // namespace

void Console::login(const ConsoleCommand& command) {
    if (command.arguments.size() != 2) {
        fail("login needs a user name and a password");
        return;
    }
    const std::string& account = command.arguments[0];
    const std::string& password = command.arguments[1];
    const auto& project = screens::ScreenContext::shared().projectInfo();
    platform::Dictionary params = {{"userName", account},
                                   {"password", password},
                                   {"projectId", project ? textOrEmpty(project->projectID) : std::string()},
                                   {"token", ""}};
    const std::shared_ptr<VornJsonEngine> engine = VornJsonEngine::sharedEngine();
    // The request's own limit ends it; one the engine sends without a limit, the console ends after the
    // usual limit.
    const platform::Duration limit = engine->timeoutInterval().count() > 0
                                         ? engine->timeoutInterval()
                                         : platform::HttpEngine::kDefaultTimeout;
    // Held only while the console waits (the callbacks run while it lives): an answer that comes after
    // the wait ended is dropped.
    const auto answer = std::make_shared<LoginAnswer>();
    const VornJsonEngine::RequestId request = engine->submitRequest(
        answer, "tabs_memberLogin.action", &params,
        [kept = answer.get()](platform::Dictionary&& reply) { kept->reply = std::move(reply); },
        [kept = answer.get()](const platform::HttpError& error) { kept->error = error; });
    const platform::TimePoint start = platform::RunLoop::main().clock().now();
    const WaitEnd end = waitFor([&answer] { return answer->came(); }, limit + kGraceAfterLimit);
    if (!answer->came()) {
        engine->cancelRequest(request);
    }
    const std::string within = "within " + platform::formatNumber(limit.count()) + " s";
    if (end == WaitEnd::Interrupted) {
        say(platform::format("the login was stopped after %.1f s: nothing logged in",
                             platform::Duration(platform::RunLoop::main().clock().now() - start).count()));
    } else if (end == WaitEnd::TimedOut || (answer->error && answer->error->isTimeout())) {
        fail("the server gave no answer " + within + ": nothing logged in");
    } else if (answer->error && answer->error->isNetworkOff()) {
        fail("the server could not be reached: the network is off: nothing logged in");
    } else if (answer->error && answer->error->isUnreachable()) {
        fail("the server could not be reached at " + serverAddress() + ": nothing logged in");
    } else if (answer->error) {
        fail("the login failed: " + answer->error->description);
    } else if (const OptionalText memberId = screens::acceptedMemberId(*answer->reply)) {
        screens::keepMemberLogin(*answer->reply, *memberId, account, password);
        platform::NotificationCenter::defaultCenter().post(screens::kUserLoginSuccess);
        settle();
        say("logged in as " + account);
    } else {
        fail(loginFailure(*answer->reply));
    }
}

// The server's own words where it gave any: its reason, else its status.
std::string Console::loginFailure(const platform::Dictionary& reply) {
    const std::int64_t status = screens::replyStatus(reply);
    if (status == screens::kStatusSuccess) {
        return "the server accepted the login but named no member: nothing logged in";
    }
    if (const std::optional<std::string> reason = screens::replyReason(reply)) {
        return "the server refused the login: " + *reason;
    }
    if (screens::isFilledReply(reply) && reply.contains("status")) {
        return platform::format("the server refused the login (status %d)", status);
    }
    return "the server refused the login and said nothing of why";
}

}  // namespace vorn::runtime
