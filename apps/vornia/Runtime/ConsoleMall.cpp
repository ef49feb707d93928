// The console's commands for a member and a payment: logging a demo member in through the server's own
// login check (before the member screens exist, a walk needs a member to order), and answering the
// payment the payment application holds, as the person paying would.
#include <memory>

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Net/HttpEngine.h"
#include "Platform/Sdk/AlipaySDK.h"
#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {
namespace {

// The payment provider's test key, which only a demo bundle carries (made when the demo starts): the
// stand-in payment application signs its results with it.
constexpr const char* kProviderTestKey = "payment_provider_test_key";
constexpr double kLoginSeconds = 15;

std::optional<std::string> providerTestKey() {
    const auto file = platform::Bundle::mainBundle().pathForResource(kProviderTestKey, "pem");
    return file ? platform::FileManager::defaultManager().readFile(*file) : std::nullopt;
}

// The payment service tells the business's server of the paid trade, as it does after every payment;
// the walk goes on once the server has answered, so the next read of the order sees it paid. None when
// the server took it, else what it answered.
std::optional<std::string> sendPaymentNotice(const platform::AlipaySDK::PaymentNotice& notice) {
    auto answer = std::make_shared<std::optional<std::string>>();
    platform::HttpEngine engine;
    engine.requestUrl(
        "POST", "http://" + notice.address, notice.fields,
        [answer](const platform::HttpResponse& response) { *answer = response.body; },
        [answer](const platform::HttpError& error) { *answer = error.description; });
    platform::RunLoop::main().runUntil([answer] { return answer->has_value(); },
                                       platform::Duration(kLoginSeconds));
    if (answer->value_or("") == "success") {
        return std::nullopt;
    }
    return answer->value_or("no answer");
}

}  // namespace

void Console::pay(const ConsoleCommand& command) {
    const std::string outcome = command.arguments.size() == 1 ? command.arguments[0] : std::string();
    if (outcome != "success" && outcome != "fail") {
        fail("pay needs success or fail");
        return;
    }
    platform::AlipaySDK& payments = platform::AlipaySDK::defaultService();
    if (!payments.pendingPayment()) {
        fail("no payment is waiting for an answer");
        return;
    }
    const bool paid = outcome == "success";
    const std::optional<platform::AlipaySDK::PaymentNotice> notice =
        paid ? platform::AlipaySDK::paidNoticeOf(payments.pendingPayment()->orderString) : std::nullopt;
    const std::optional<std::string> key = paid ? providerTestKey() : std::string();
    if (!key || !payments.finishPendingPayment(paid, *key)) {
        fail(
            "the payment application cannot sign a result: the bundle has no usable "
            "payment_provider_test_key.pem");
        return;
    }
    settle();
    say(paid ? "the payment application paid the order" : "the payer cancelled the payment");
    if (!notice) {
        return;
    }
    if (const std::optional<std::string> refused = sendPaymentNotice(*notice)) {
        fail("the shop did not take the payment notice: " + *refused);
    } else {
        say("the payment service told the shop");
    }
}

void Console::login(const ConsoleCommand& command) {
    if (command.arguments.size() != 2) {
        fail("login needs a user name and a password");
        return;
    }
    const auto& project = screens::ScreenContext::shared().projectInfo();
    platform::Dictionary params = {{"userName", command.arguments[0]},
                                   {"password", command.arguments[1]},
                                   {"projectId", project ? textOrEmpty(project->projectID) : std::string()},
                                   {"token", ""}};
    auto answer = std::make_shared<std::optional<platform::Dictionary>>();
    VornJsonEngine::sharedEngine()->submitRequest(
        "tabs_memberLogin.action", &params, [answer](const platform::Dictionary& reply) { *answer = reply; },
        [answer](const platform::HttpError&) { *answer = platform::Dictionary(); });
    platform::RunLoop::main().runUntil([answer] { return answer->has_value(); },
                                       platform::Duration(kLoginSeconds));
    const platform::Dictionary reply = answer->value_or(platform::Dictionary());
    if (platform::integerForKey(reply, "status") != 1) {
        const std::string reason = platform::stringForKey(reply, "reason");
        fail("the server refused the login" + (reason.empty() ? std::string() : ": " + reason));
        return;
    }
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    session.setLogin(command.arguments[0], platform::stringForKey(reply, "id"), command.arguments[1], true);
    session.setCurrentUserMobile(platform::stringForKey(reply, "mobilePhone"));
    session.setCurrentNibName(platform::stringForKey(reply, "surname"));
    session.setCurrentEmail(platform::stringForKey(reply, "email"));
    settle();
    say("logged in as " + command.arguments[0]);
}

}  // namespace vorn::runtime
