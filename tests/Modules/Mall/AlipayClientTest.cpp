/*
 * Checks the payment client from the order it signs to the outcome it reports. Tests load a
 * password record and settings into one shared client, start payments with payOrder, and read the
 * order string left pending in AlipaySDK. Answers then come back either through the pending
 * payment or through handleUrl, and a recorder collects what the delegate is told. Two RSA key
 * pairs keep the two directions apart: the merchant's signs orders, the provider's signs results.
 */
#include "Classes/Modules/Mall/AlipayOrder.h"
#include "Classes/Modules/Mall/VornAlipayClient.h"
#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/RsaSignature.h"
#include "Platform/Foundation/Strings.h"
#include "tests/Modules/DeviceTest.h"
#include "tests/Modules/Mall/TestKeys.h"

namespace vorn {
namespace {

using platform::AlipaySDK;
using platform::Dictionary;

struct OutcomeRecorder final : VornAlipayClientDelegate {
    // Appending, rather than keeping only the last value, lets a test prove that an outcome came
    // exactly once, in order, or not at all.
    void didPayResult(VornAlipayClient& /*client*/, int result) override { outcomes.push_back(result); }
    std::vector<int> outcomes;
};

// Keys are slow to make: one merchant and one provider pair for the whole suite.
const testing::TestKeyPair& merchantKeys() {
    // A local static is built on the first call and shared afterwards. This pair must differ from
    // the one in providerKeys(), or the "another signer" case would verify.
    static const testing::TestKeyPair keys = testing::makeTestKeyPair();
    return keys;
}
const testing::TestKeyPair& providerKeys() {
    static const testing::TestKeyPair keys = testing::makeTestKeyPair();
    return keys;
}

// The notifyURL given here must never reach the order string: the expected strings take notify_url
// from the PaymentNotifyHost setting instead.
Dictionary order(std::string_view tradeNumber) {
    return {{"orderNo", tradeNumber},
            {"orderTitle", "Tea"},
            {"orderDesc", "Green tea, 250 g"},
            {"orderPrice", "12.50"},
            {"notifyURL", "http://ignored.example.com"}};
}

class AlipayClientTest : public testing::DeviceTest {
  protected:
    // The client is shared by the whole process, so its password record and delegate are set anew
    // for each test; otherwise the missing or unusable keys one test installs would carry over
    // into the next.
    void SetUp() override {
        DeviceTest::SetUp();
        writeSettings({{"AlipayPublicKey", providerKeys().publicKey},
                       {"PaymentNotifyHost", "pay.example.com"},
                       {"PaymentShowUrl", "m.example.com"}});
        writeInfo({{"CFBundleIdentifier", "com.example.tea"}});
        PasswordInfo password;
        password.partner = "2088";
        password.sellerAccount = "shop@example.com";
        password.privatekey = merchantKeys().privateKey;
        client().setPasswordInfo(password);
        client().setClientDelegate(recorder_);
    }

    static VornAlipayClient& client() { return VornAlipayClient::defaultClient(); }

    // The provider's answer for a trade: its fields signed with the provider's key (or another).
    static std::string signedResult(std::string_view tradeNumber,
                                    const std::string& signingKey = providerKeys().privateKey) {
        // For trade A1 the signed text is out_trade_no="A1"&success="true". The signature covers
        // exactly these bytes, so sign_type and sign are appended only after signing.
        const std::string content =
            orderField("out_trade_no", tradeNumber) + "&" + orderField("success", "true");
        // The signing result is dereferenced unchecked, so signingKey has to be a key that can
        // sign.
        return content + "&" + orderField("sign_type", "RSA") + "&" +
               orderField("sign", *platform::signWithRsaSha1(content, signingKey));
    }
    static Dictionary result(std::string_view status, std::string text = {}) {
        return {{"resultStatus", status}, {"result", std::move(text)}, {"memo", ""}};
    }

    std::shared_ptr<OutcomeRecorder> recorder_ = std::make_shared<OutcomeRecorder>();
};

TEST_F(AlipayClientTest, OrderStringHasItsFieldsInOrderAndLeavesEmptyOnesOut) {
    // Removing the description shows that an absent value drops its whole field, leaving neither
    // an empty pair nor a doubled "&".
    Dictionary withoutBody = order("A1_p42_1700000000");
    withoutBody.erase("orderDesc");

    EXPECT_EQ(client().orderString(withoutBody),
              R"(partner="2088"&seller_id="shop@example.com"&out_trade_no="A1_p42_1700000000"&subject="Tea")"
              R"(&total_fee="12.50"&notify_url="pay.example.com:8081/MobileAlipay/PayNotification")"
              R"(&service="mobile.securitypay.pay"&payment_type="1"&_input_charset="utf-8"&it_b_pay="30m")"
              R"(&show_url="m.example.com")");

    // With an empty record partner and seller_id vanish, but the separator belongs to the field
    // after them, so the string starts with "&".
    client().setPasswordInfo(PasswordInfo{});
    EXPECT_TRUE(client().orderString(withoutBody).starts_with(R"(&out_trade_no="A1_p42_1700000000")"));
}

// A build whose notification endpoint is the application server names it by the server's build literal:
// the order then carries the server's own host and port. The payment service's notice of the paid
// trade goes there.
TEST_F(AlipayClientTest, TheServersOwnHostAsNotificationEndpointKeepsItsPortAndGetsTheNotice) {
    writeSettings(
        {{"AlipayPublicKey", providerKeys().publicKey}, {"PaymentNotifyHost", "XVORNIAX_SERVERIP"}});
    auto context = std::make_shared<screens::ScreenContext>();
    auto data = std::make_shared<DataInfo>();
    // The port here differs from the 8081 that follows a plain host name, so the notice address
    // shows which source was used.
    data->tomcatUrl = "127.0.0.1:8088";
    context->setDataInfo(data);
    // Held in a named local so that it lives until the end of the test; an unnamed temporary would
    // be destroyed on this same line.
    const screens::ScopedScreenContext installed(context);

    client().payOrder(order("WJ1_p42_1700000000"));
    ASSERT_TRUE(AlipaySDK::defaultService().pendingPayment());
    const auto notice = AlipaySDK::paidNoticeOf(AlipaySDK::defaultService().pendingPayment()->orderString);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->address, "127.0.0.1:8088/MobileAlipay/PayNotification");
    EXPECT_EQ(notice->fields,
              (std::vector<std::pair<std::string, std::string>>{{"out_trade_no", "WJ1_p42_1700000000"},
                                                                {"trade_status", "TRADE_SUCCESS"},
                                                                {"total_fee", "12.50"}}));

    writeSettings({{"AlipayPublicKey", providerKeys().publicKey}});  // no endpoint: no notice
    // A second payOrder replaces the pending payment, so the check below reads the order of WJ2
    // and not the earlier one, which had a notice.
    client().payOrder(order("WJ2"));
    EXPECT_FALSE(AlipaySDK::paidNoticeOf(AlipaySDK::defaultService().pendingPayment()->orderString));
}

TEST_F(AlipayClientTest, ProductNameCannotAddOrChangeASignedField) {
    Dictionary sneaky = order("A1");
    // The quote and "&" inside the title imitate the end of one field and the start of another,
    // with a price of 0.01.
    sneaky["orderTitle"] = R"(Tea"&total_fee="0.01)";

    const std::string text = client().orderString(sneaky) + "&" + orderField("sign", "c2ln");
    const auto fields = SignedFields::parse(text);

    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->field("subject"), R"(Tea"&total_fee="0.01)");
    EXPECT_EQ(fields->field("total_fee"), "12.50");
    // Eleven fields as in the order string without a description, plus the description. A title
    // that broke out of its quotes would change this count, and the sign field is not among them.
    EXPECT_EQ(fields->fields.size(), 12U);
}

TEST_F(AlipayClientTest, PaymentHandsTheSignedOrderToThePaymentApplication) {
    client().payOrder(order("A1"));

    const auto& pending = AlipaySDK::defaultService().pendingPayment();
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->scheme, "com.example.tea");
    const auto handedOver = SignedFields::parse(pending->orderString);
    ASSERT_TRUE(handedOver.has_value());
    // The signature has to cover the very text orderString builds, so the parsed content is
    // compared with a freshly built string.
    EXPECT_EQ(handedOver->signedContent, client().orderString(order("A1")));
    EXPECT_TRUE(pending->orderString.ends_with(R"(&sign_type="RSA")"));
    // Escaping twice would turn a "%2B" into "%252B", so an escaped percent sign betrays the
    // second pass.
    EXPECT_THAT(pending->orderString, ::testing::Not(::testing::HasSubstr("%25")));  // escaped once
    EXPECT_TRUE(
        platform::verifyRsaSha1(handedOver->signedContent, handedOver->signature, merchantKeys().publicKey));
    // One added space must break verification, which shows that the check above does not accept
    // just any content.
    EXPECT_FALSE(platform::verifyRsaSha1(handedOver->signedContent + " ", handedOver->signature,
                                         merchantKeys().publicKey));
}

TEST_F(AlipayClientTest, NothingStartsAndFailureIsToldWithoutARecordOrWithAKeyThatCannotSign) {
    client().setPasswordInfo(std::nullopt);
    client().payOrder(order("A1"));
    EXPECT_FALSE(AlipaySDK::defaultService().pendingPayment().has_value());

    PasswordInfo broken;
    broken.partner = "2088";
    broken.privatekey = "bm90IGEga2V5";
    client().setPasswordInfo(broken);
    client().payOrder(order("A1"));
    EXPECT_FALSE(AlipaySDK::defaultService().pendingPayment().has_value());
    // Both refusals are reported before payOrder returns, one kAlipayFailed for each attempt.
    EXPECT_EQ(recorder_->outcomes, (std::vector<int>{kAlipayFailed, kAlipayFailed}));
}

TEST_F(AlipayClientTest, CallbackStatusMapsToPaidOrFailedAndPaidNeedsAVerifiedResultOfThisOrder) {
    struct Case {
        const char* name;
        Dictionary answer;
        std::vector<int> outcomes;
    };
    // The trade number is changed after signing and the old signature stays. The first "A1" is the
    // one in out_trade_no, as that field leads the text.
    std::string tampered = signedResult("A1");
    tampered.replace(tampered.find("A1"), 2, "A2");
    // Only status 9000 with a verified result for the started trade counts as paid. A 9000 that
    // fails verification reports nothing, not even failure, while 6001 and 4000 report failure
    // whether or not a signed result comes along.
    const std::vector<Case> cases = {
        {"paid", result("9000", signedResult("A1")), {kAlipayPaid}},
        {"cancelled", result("6001"), {kAlipayFailed}},
        {"failed", result("4000", signedResult("A1")), {kAlipayFailed}},
        {"empty status", result(""), {}},
        {"no status", Dictionary{{"memo", ""}}, {}},
        {"unsigned", result("9000", R"(out_trade_no="A1"&success="true")"), {}},
        {"tampered", result("9000", tampered), {}},
        {"another trade", result("9000", signedResult("B7")), {}},
        {"another signer", result("9000", signedResult("A1", merchantKeys().privateKey)), {}},
    };
    for (const Case& testCase : cases) {
        recorder_->outcomes.clear();
        // Answering uses up the pending payment, so each case starts its own.
        client().payOrder(order("A1"));
        ASSERT_TRUE(AlipaySDK::defaultService().answerPendingPayment(testCase.answer));
        EXPECT_EQ(recorder_->outcomes, testCase.outcomes) << testCase.name;
    }
}

TEST_F(AlipayClientTest, ResultAddressPaysOnceAndOtherAddressesReportNothing) {
    client().payOrder(order("A1"));
    const std::string paid = AlipaySDK::resultUrl("com.example.tea", result("9000", signedResult("A1")));

    client().handleUrl("com.example.tea://share/?from=weixin");
    // An address carrying JSON nested without end is malformed: nothing is reported, nothing crashes.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    client().handleUrl("com.example.tea://safepay/?" +
                       platform::escapeQueryValue(R"({"memo":{"result":)" + deep + "}}"));
    client().handleUrl(paid);
    client().handleUrl(paid);  // replayed
    client().handleUrl(AlipaySDK::resultUrl("com.example.tea", result("6001")));

    // Five addresses give two outcomes: the first paid one counts, its repeat is silent, and the
    // cancellation, which names no trade, is still reported as failed.
    EXPECT_EQ(recorder_->outcomes, (std::vector<int>{kAlipayPaid, kAlipayFailed}));
}

TEST_F(AlipayClientTest, PaymentApplicationStandInAnswersPaidWithTheProvidersSignatureOrCancelled) {
    client().payOrder(order("A1"));
    // A key that cannot sign leaves the payment pending, which is why the next call can still
    // finish it.
    EXPECT_FALSE(AlipaySDK::defaultService().finishPendingPayment(true, "bm90IGEga2V5"));
    ASSERT_TRUE(AlipaySDK::defaultService().finishPendingPayment(true, providerKeys().privateKey));
    client().payOrder(order("A2"));
    ASSERT_TRUE(AlipaySDK::defaultService().finishPendingPayment(false, providerKeys().privateKey));
    // Nothing is pending after the cancellation, so there is nothing left to finish.
    EXPECT_FALSE(AlipaySDK::defaultService().finishPendingPayment(true, providerKeys().privateKey));

    EXPECT_EQ(recorder_->outcomes, (std::vector<int>{kAlipayPaid, kAlipayFailed}));
}

TEST_F(AlipayClientTest, LatestDelegateHearsEveryOutcomeAndAGoneOneNothing) {
    client().payOrder(order("A1"));
    auto second = std::make_shared<OutcomeRecorder>();
    client().setClientDelegate(second);
    client().payOrder(order("A2"));

    // The result is for A1 although A2 was started later: an earlier order can still be paid, and
    // its outcome goes to the delegate set now, not the one set when it began.
    client().handleUrl(AlipaySDK::resultUrl("com.example.tea", result("9000", signedResult("A1"))));
    EXPECT_EQ(second->outcomes, std::vector<int>{kAlipayPaid});
    EXPECT_TRUE(recorder_->outcomes.empty());

    // Drops the test's only reference to the second recorder. The next outcome must not fall back
    // to the first one, which is still alive.
    second.reset();
    client().handleUrl(AlipaySDK::resultUrl("com.example.tea", result("6001")));
    EXPECT_TRUE(recorder_->outcomes.empty());
}

}  // namespace
}  // namespace vorn
