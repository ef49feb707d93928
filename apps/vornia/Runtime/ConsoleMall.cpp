// The console's command for a payment: answering the payment the payment application holds, as the
// person paying would; until then the application waits behind it, out of the person's reach
// (OutsideHold.h).
#include <memory>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Net/HttpEngine.h"
#include "Platform/Sdk/AlipaySDK.h"
#include "Platform/UI/Application.h"
#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {
namespace {

// The payment provider's test key, which only a demo bundle carries (made when the demo starts): the
// stand-in payment application signs its results with it.
constexpr const char* kProviderTestKey = "payment_provider_test_key";
// How long the console waits for the shop's server to take a payment notice.
constexpr double kNoticeSeconds = 15;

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
    engine.setUsesDeviceNetwork(
        false);  // the service's own network: the device being offline does not stop it
    engine.requestUrl(
        "POST", "http://" + notice.address, notice.fields,
        [answer](const platform::HttpResponse& response) { *answer = response.body; },
        [answer](const platform::HttpError& error) { *answer = error.description; });
    platform::RunLoop::main().runUntil([answer] { return answer->has_value(); },
                                       platform::Duration(kNoticeSeconds));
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
    // The payment application hands the person back as it answers: the application comes forward.
    if (!key || !platform::Application::shared().handBack(
                    [&payments, paid, &key] { return payments.finishPendingPayment(paid, *key); })) {
        fail(
            "the payment application cannot sign a result: the bundle has no usable "
            "payment_provider_test_key.pem");
        return;
    }
    settle();
    say(paid ? "the payment application paid the order" : "the payment application failed to pay the order");
    if (!notice) {
        return;
    }
    if (const std::optional<std::string> refused = sendPaymentNotice(*notice)) {
        fail("the shop did not take the payment notice: " + *refused);
    } else {
        say("the payment service told the shop");
    }
}

}  // namespace vorn::runtime
