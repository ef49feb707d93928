/*
 * Feeds hand-made system fixes to a location source and checks what ends up in the session store.
 * A fix is stored at once with six decimals, then sent to a test server for conversion, and a
 * usable reply overwrites the stored pair later, as the loop runs. The last two tests leave
 * conversion aside and cover how updates stop and resume after failures.
 */
#include "Classes/Modules/Map/SystemLocationTracker.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Base64.h"
#include "tests/Modules/DeviceTest.h"

namespace vorn {
namespace {

using platform::AuthorizationStatus;
using platform::base64Encode;
using platform::LocationServices;

constexpr const char* kConvertPath = "/ag/coord/convert";

class CoordinateConversionTest : public testing::DeviceTest {
  protected:
    // The tracker is a member and so is built before this runs; the tests work only if it looks up
    // the host later than its construction.
    void SetUp() override {
        DeviceTest::SetUp();
        writeSettings({{"MapWebApiHost", server_.hostName()}});
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    }

    void serveConversion(const std::string& body) { server_.serve(kConvertPath, body); }
    // x carries the longitude and y the latitude, both as Base64 of decimal text.
    static std::string reply(std::string_view x, std::string_view y) {
        return platform::Dictionary{{"error", 0}, {"x", base64Encode(x)}, {"y", base64Encode(y)}}.dump();
    }
    // Zero is also the count before a request goes out, so call this only after a fix that has
    // started one; otherwise it returns at once and proves nothing.
    static void waitForReplies(const SystemLocationTracker& tracker) {
        runUntil([&tracker] { return tracker.pendingConversions() == 0; });
    }

    static VornSessionCenter& session() { return VornSessionCenter::defaultCenter(); }
    SystemLocationTracker tracker_;
};

TEST_F(CoordinateConversionTest, FixIsStoredRawThenReplacedByTheConvertedSinglePrecisionValues) {
    serveConversion(reply("116.40426911", "39.9164"));
    tracker_.startLocation();

    LocationServices::shared().deliver(fixAt(39.9151, 116.4042));
    EXPECT_EQ(session().getCurrentLocationLatitudeForApple(), "39.915100");
    EXPECT_EQ(session().getCurrentLocationLongitudeForApple(), "116.404200");

    // The expected texts show the rounding to float: 116.40426911 becomes 116.404266 and 39.9164
    // becomes 39.916401, where doubles would print 116.404269 and 39.916400.
    runUntil([] { return session().getCurrentLocationLongitudeForApple() == "116.404266"; });
    EXPECT_EQ(session().getCurrentLocationLatitudeForApple(), "39.916401");
    const auto requests = server_.requestsFor(kConvertPath);
    ASSERT_EQ(requests.size(), 1U);
    const std::multimap<std::string, std::string> expected = {
        {"from", "0"}, {"to", "2"}, {"x", "116.404200"}, {"y", "39.915100"}};
    EXPECT_EQ(requests[0].query, expected);
    EXPECT_EQ(session().getCurrentLocationLatitude(), std::nullopt);  // a system fix never moves these
}

TEST_F(CoordinateConversionTest, ReplyWithoutTwoNumbersStoresNothing) {
    // In order: no JSON, an array instead of an object, y missing, x that does not decode, and y
    // that decodes to a word. In the last, x is a good 116.4, yet it must not be stored alone.
    const std::vector<std::string> replies = {
        "not json",
        R"(["x","y"])",
        platform::Dictionary{{"x", base64Encode("116.4")}}.dump(),
        platform::Dictionary{{"x", "@@not base64@@"}, {"y", base64Encode("39.9")}}.dump(),
        reply("116.4", "north"),
    };
    for (const std::string& body : replies) {
        serveConversion(body);
        SystemLocationTracker tracker;  // a fresh source reports the same position again
        tracker.startLocation();

        LocationServices::shared().deliver(fixAt(39.9151, 116.4042));
        // Shows that a request is under way; without it the wait below could end at once and the
        // raw values would pass untested.
        ASSERT_EQ(tracker.pendingConversions(), 1U);
        waitForReplies(tracker);

        EXPECT_EQ(session().getCurrentLocationLatitudeForApple(), "39.915100") << body;
        EXPECT_EQ(session().getCurrentLocationLongitudeForApple(), "116.404200") << body;
    }
}

TEST_F(CoordinateConversionTest, MovesShorterThanTenMetresSendNoRequest) {
    serveConversion(reply("116.4", "39.9"));
    tracker_.startLocation();

    LocationServices::shared().deliver(fixAt(39.9151, 116.4042));
    LocationServices::shared().deliver(fixAt(39.91513, 116.4042));  // about 3 m north
    LocationServices::shared().deliver(fixAt(39.9153, 116.4042));   // about 22 m north
    waitForReplies(tracker_);

    EXPECT_EQ(server_.requestsFor(kConvertPath).size(), 2U);
}

TEST_F(CoordinateConversionTest, AfterADenialUpdatesStopUntilAccessIsAllowedAgain) {
    tracker_.startLocation();
    ASSERT_TRUE(tracker_.isUpdating());

    LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::Denied);
    LocationServices::shared().fail({platform::LocationError::Code::Denied, "denied"});
    EXPECT_FALSE(tracker_.isUpdating());
    LocationServices::shared().fail({platform::LocationError::Code::Denied, "denied"});
    EXPECT_FALSE(tracker_.isUpdating());

    // There is no second startLocation call: the change of permission alone resumes the updates.
    LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    EXPECT_TRUE(tracker_.isUpdating());
}

TEST_F(CoordinateConversionTest, OtherFailuresRestartUpdatesAndAskWhileUndecided) {
    // Drops the permission given in SetUp, so the status is undecided and starting asks once; the
    // failure below then asks a second time.
    LocationServices::shared().reset();
    tracker_.startLocation();
    ASSERT_EQ(LocationServices::shared().authorizationRequestCount(), 1);

    LocationServices::shared().fail({platform::LocationError::Code::LocationUnknown, "no fix"});

    EXPECT_TRUE(tracker_.isUpdating());
    EXPECT_EQ(LocationServices::shared().authorizationRequestCount(), 2);
}

}  // namespace
}  // namespace vorn
