/*
 * Checks how the device's push token is registered with the server. A delivered token goes through
 * the forwarder into the shared VornPushBand, which stores it as hexadecimal and sends it in a GET
 * request together with project, position and app details. Returning to the foreground repeats the
 * registration. One submission runs at a time, so tests wait for isSubmitting() to clear before
 * they count requests or trigger the next one.
 */
#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Modules/Message/VornPushBand.h"
#include "tests/Modules/DeviceTest.h"

namespace vorn {
namespace {

using platform::Dictionary;

constexpr const char* kRegistrationPath = "/Vornia/tabs_firstInstall.action";

// What the shell does with every token the system delivers.
class TokenForwarder final : public platform::RemoteNotificationDelegate {
  public:
    void didRegisterForRemoteNotifications(const std::string& deviceToken) override {
        // The token has to be stored before posting, because a post without a token sends nothing.
        VornPushBand::sharedBand().initDeviceToken(deviceToken);
        VornPushBand::sharedBand().postDeviceToken();
    }
};

// Gives the 32 bytes 0xA0 to 0xBF. All have the top bit set, so they are negative where char is
// signed, and a conversion that forgot to treat them as unsigned would not give two digits per
// byte.
std::string tokenBytes() {
    std::string bytes;
    for (int i = 0; i < 32; ++i) {
        bytes += static_cast<char>(0xA0 + i);
    }
    return bytes;
}

class PushBandTest : public testing::DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // The name holds a space, an ampersand and a non-ASCII character, each of which has to be
        // escaped in a query.
        writeInfo({{"CFBundleVersion", "2.1"}, {"CFBundleDisplayName", "Tea & 茶 House"}});
        // The longer raw-string delimiter is needed because the text itself contains a closing
        // parenthesis followed by a quote, which would end a plain raw string.
        server_.serve(kRegistrationPath, R"#(null({"status":1,"msg":"saved (new)"}))#");
        band().setServer(VornPushBand::registrationPrefix(server_.hostName()));
        band().setProjectId("p42");
        platform::RemoteNotifications::shared().setDelegate(&forwarder_);
    }
    void TearDown() override {
        // The delegate is a plain pointer to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        platform::RemoteNotifications::shared().setDelegate(nullptr);
        DeviceTest::TearDown();
    }

    static VornPushBand& band() { return VornPushBand::sharedBand(); }
    void waitForRegistration() {
        runUntil([] { return !band().isSubmitting(); });
    }
    std::size_t registrations() const { return server_.requestsFor(kRegistrationPath).size(); }

    TokenForwarder forwarder_;
};

TEST_F(PushBandTest, DeliveredTokenIsKeptAsLowerCaseHexadecimal) {
    EXPECT_EQ(band().deviceToken(), std::nullopt);

    platform::RemoteNotifications::shared().deliverDeviceToken(tokenBytes());

    EXPECT_EQ(band().deviceToken(), "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebf");
    // The delivery also started a registration through the forwarder; it is allowed to finish
    // before the test ends.
    waitForRegistration();
}

TEST_F(PushBandTest, TokenDeliveryRegistersOnceWithEveryParameterEscapedOnItsOwn) {
    // Set before the delivery, since the token's arrival starts the registration at once.
    band().setLocationProvider([] { return std::optional(fixAt(39.9151, 116.4042)); });

    platform::RemoteNotifications::shared().deliverDeviceToken(tokenBytes());
    waitForRegistration();

    const auto requests = server_.requestsFor(kRegistrationPath);
    ASSERT_EQ(requests.size(), 1U);
    // Both uuid and token carry the hexadecimal token and the project id joined by an underscore.
    const std::string joined = *band().deviceToken() + "_p42";
    // Comparing the whole multimap also catches additional or repeated parameters, which single
    // lookups would miss.
    const std::multimap<std::string, std::string> expected = {
        {"uuid", joined},          {"token", joined},
        {"projectId", "p42"},      {"platform", "2"},
        {"latitude", "39.915100"}, {"longitude", "116.404200"},
        {"projectVersion", "2.1"}, {"projectName", "Tea & 茶 House"},
        {"appId", "p42"}};
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].query, expected);  // the "&" of the name added no parameter
    EXPECT_TRUE(band().submitSuccess());     // the ")" inside the reply's JSON did not spoil it
}

TEST_F(PushBandTest, QueryKeepsTheOrderOfTheRegistrationAndZeroWithoutAPosition) {
    const PushRegistration registration{"ab12", "p42", std::nullopt, "2.1", "Tea & 茶"};

    // A missing position is sent as zeros with six decimals rather than left out. In the name, the
    // space becomes %20, the ampersand %26, and 茶 its three UTF-8 bytes.
    EXPECT_EQ(VornPushBand::registrationQuery(registration),
              "uuid=ab12_p42&token=ab12_p42&projectId=p42&platform=2&latitude=0.000000&longitude=0.000000"
              "&projectVersion=2.1&projectName=Tea%20%26%20%E8%8C%B6&appId=p42");
}

TEST_F(PushBandTest, OnlyTheCallbackWrapperIsRemovedFromTheReply) {
    // Confirmation needs status 1, as a number or as a string. Spaces around and inside the
    // wrapper are accepted, and so is a ")" within the message. An unclosed wrapper, an empty body
    // or a page of HTML counts as not confirmed.
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"#(null({"status":1}))#", true},
        {R"#(null({"status":"1"}))#", true},
        {R"#(null({"status":1,"msg":"done :)"}))#", true},
        {R"#(  null({"status":1})  )#", true},
        {R"#(null({"status":0}))#", false},
        {R"#(null({"msg":"no status"}))#", false},
        {"null(", false},
        {"", false},
        {"<html>busy</html>", false},
    };
    for (const auto& [body, confirms] : cases) {
        EXPECT_EQ(VornPushBand::isConfirmingReply(body), confirms) << body;
    }
}

TEST_F(PushBandTest, EveryReturnToTheForegroundRegistersAgainButStayingActiveDoesNot) {
    platform::RemoteNotifications::shared().deliverDeviceToken(tokenBytes());
    waitForRegistration();
    ASSERT_EQ(registrations(), 1U);

    // The token delivery made request one and this first activation makes request two. The
    // repeated call is no change of state and adds none; only going inactive and active again
    // makes the third.
    band().setApplicationActive(true);
    waitForRegistration();
    band().setApplicationActive(true);
    waitForRegistration();
    EXPECT_EQ(registrations(), 2U);

    band().setApplicationActive(false);
    band().setApplicationActive(true);
    waitForRegistration();
    EXPECT_EQ(registrations(), 3U);
}

TEST_F(PushBandTest, RegistrationStartedWhileAnotherIsUnderWayIsDropped) {
    band().initDeviceToken(tokenBytes());

    band().postDeviceToken();
    // Nothing runs between the two posts, so the first is still under way and the second is
    // dropped, not queued.
    band().postDeviceToken();
    waitForRegistration();
    // The wait ends with the first submission; draining gives a wrongly queued second request the
    // chance to show up in the count.
    drain();

    EXPECT_EQ(registrations(), 1U);
}

TEST_F(PushBandTest, NothingIsSentWithoutATokenOrWithoutAnAddress) {
    band().postDeviceToken();
    band().setApplicationActive(true);
    EXPECT_FALSE(band().isSubmitting());

    band().initDeviceToken(tokenBytes());
    // Now the token is there but the address is missing, so each of the two conditions is tested
    // by itself.
    band().setServer(std::nullopt);
    band().postDeviceToken();
    EXPECT_FALSE(band().isSubmitting());
    EXPECT_EQ(server_.requestCount(), 0U);
}

TEST_F(PushBandTest, RegistrationAddressFollowsTheServerHostOrItsBuildSetting) {
    EXPECT_EQ(VornPushBand::registrationPrefix("http://shop.example.com"),
              "http://shop.example.com/Vornia/tabs_firstInstall.action?");

    writeSettings({{"PushRegistrationServer", "push.example.com:8080"}});
    EXPECT_EQ(VornPushBand::registrationPrefix("shop.example.com"),
              "http://push.example.com:8080/Vornia/tabs_firstInstall.action?");
}

}  // namespace
}  // namespace vorn
