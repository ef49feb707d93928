#include "Classes/Modules/Map/ReverseLocationControl.h"
#include "Classes/Modules/Map/SystemLocationTracker.h"
#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/FileFaults.h"
#include "Platform/Foundation/WriteRetry.h"
#include "tests/Modules/DeviceTest.h"

namespace vorn {
namespace {

using platform::AuthorizationStatus;
using platform::LocationServices;
using platform::MapServiceBackend;

struct RefreshCounter final : VornLocationManagerDelegate {
    void locationManagerDidRefreshLocation(VornLocationManager& /*manager*/) override { ++refreshes; }
    int refreshes = 0;
};

struct CityRecorder final : ReverseLocationControlDelegate {
    void reverseLocationStringSuccess(const std::optional<std::string>& city) override {
        cities.push_back(city);
    }
    std::vector<std::optional<std::string>> cities;
};

class LocationManagerTest : public testing::DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        writeSettings({{"MapAccessKey", testing::kTestMapAccessKey}});
        writeInfo({{"CFBundleDisplayName", "茶馆"}});
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    }
    void TearDown() override {
        platform::clearFileFaults();
        DeviceTest::TearDown();
    }

    static VornLocationManager& manager() { return VornLocationManager::sharedManager(); }
    void start() { manager().initLocation(counter_); }

    static std::optional<double> latitudeOf(const std::optional<platform::Location>& location) {
        return location ? std::optional(location->coordinate.latitude) : std::nullopt;
    }

    std::shared_ptr<RefreshCounter> counter_ = std::make_shared<RefreshCounter>();
};

TEST_F(LocationManagerTest, NothingIsKnownBeforeTheFirstFix) {
    start();

    EXPECT_EQ(manager().currentLocation().has_value(), false);
    EXPECT_EQ(manager().getMyLocation().has_value(), false);
    EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentLocationLatitude(), std::nullopt);
    EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentLocationLongitude(), std::nullopt);
}

TEST_F(LocationManagerTest, LastSourceToReportIsCurrentAndOnlyMapFixesReachTheKeys) {
    start();
    VornSessionCenter& session = VornSessionCenter::defaultCenter();

    LocationServices::shared().deliver(fixAt(39.9000, 116.4000));
    EXPECT_EQ(latitudeOf(manager().currentLocation()), 39.9000);
    EXPECT_EQ(session.getCurrentLocationLatitude(), std::nullopt);

    MapServiceBackend::shared().deliverUserLocation(fixAt(39.9151, 116.4042));
    EXPECT_EQ(latitudeOf(manager().currentLocation()), 39.9151);
    EXPECT_EQ(latitudeOf(manager().lastTimeLocation()), 39.9000);
    EXPECT_EQ(latitudeOf(manager().getMyLocation()), 39.9151);
    EXPECT_EQ(manager().getUserBMLocation()->location.coordinate.longitude, 116.4042);
    EXPECT_EQ(session.getCurrentLocationLatitude(), "39.915100");
    EXPECT_EQ(session.getCurrentLocationLongitude(), "116.404200");

    LocationServices::shared().deliver(fixAt(31.2304, 121.4737));
    EXPECT_EQ(latitudeOf(manager().currentLocation()), 31.2304);
    EXPECT_EQ(latitudeOf(manager().lastTimeLocation()), 39.9000);
    EXPECT_EQ(session.getCurrentLocationLatitude(), "39.915100");
    EXPECT_EQ(session.getCurrentLocationLatitudeForApple(), std::nullopt);
    EXPECT_EQ(counter_->refreshes, 3);
}

TEST_F(LocationManagerTest, AnEmptyListOfSystemFixesChangesNothingAndTellsNobody) {
    start();
    LocationServices::shared().deliver(fixAt(39.9, 116.4));
    platform::LocationManager anyManager;

    manager().didUpdateLocations(anyManager, {});

    EXPECT_EQ(latitudeOf(manager().currentLocation()), 39.9);
    EXPECT_EQ(counter_->refreshes, 1);
}

TEST_F(LocationManagerTest, WithServicesOffAtStartTheSystemSourceStaysSilentForTheRun) {
    LocationServices::shared().setEnabled(false);
    start();
    LocationServices::shared().setEnabled(true);

    LocationServices::shared().deliver(fixAt(39.9, 116.4));
    EXPECT_FALSE(manager().currentLocation().has_value());

    MapServiceBackend::shared().deliverUserLocation(fixAt(39.9151, 116.4042));
    EXPECT_EQ(latitudeOf(manager().currentLocation()), 39.9151);

    LocationServices::shared().setEnabled(false);
    EXPECT_FALSE(manager().getMyLocation().has_value());  // services off: none, whatever is held
    EXPECT_TRUE(manager().currentLocation().has_value());
}

TEST_F(LocationManagerTest, StartAsksForPermissionAndFixesFollowTheGrant) {
    LocationServices::shared().reset();

    start();

    EXPECT_EQ(LocationServices::shared().authorizationRequestCount(), 1);
    LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    LocationServices::shared().deliver(fixAt(39.9, 116.4));
    EXPECT_EQ(counter_->refreshes, 1);
}

// Both system sources ask at start; the person sees one question, and its answer lets the fixes of both
// in: the application's own source stores them for the system map application. The answer is kept with
// the data, so the next start on it asks nothing; a record that holds no decision asks again.
TEST_F(LocationManagerTest, OneQuestionForBothSourcesAndAnAllowedApplicationIsNotAskedAgain) {
    const std::string record = data_.file("location-decisions.plist");
    LocationServices::shared().reset();
    LocationServices::shared().rememberDecisionsIn(record);
    int questions = 0;
    platform::NotificationObservations observations;
    observations.observe(platform::kLocationQuestionShownNotification,
                         [&questions](const platform::Notification&) { ++questions; });
    SystemLocationTracker tracker;

    start();
    tracker.startLocation();
    EXPECT_EQ(LocationServices::shared().authorizationRequestCount(), 2);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(LocationServices::shared().isAsking());

    LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    EXPECT_FALSE(LocationServices::shared().isAsking());
    LocationServices::shared().deliver(fixAt(30.259, 120.148));
    EXPECT_EQ(counter_->refreshes, 1);
    EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentLocationLatitudeForApple(), "30.259000");

    LocationServices::shared().reset();  // the next start, on the same data
    LocationServices::shared().rememberDecisionsIn(record);
    EXPECT_EQ(LocationServices::shared().authorizationStatus(), AuthorizationStatus::AuthorizedWhenInUse);
    SystemLocationTracker tracker2;
    tracker2.startLocation();
    EXPECT_EQ(questions, 1);

    data_.write("location-decisions.plist", "not a property list");
    LocationServices::shared().reset();
    LocationServices::shared().rememberDecisionsIn(record);
    EXPECT_EQ(LocationServices::shared().authorizationStatus(), AuthorizationStatus::NotDetermined);
}

// A refusal reaches the sources as the system tells it: the change, then the failure of the updates,
// on which the application's own source stops asking.
TEST_F(LocationManagerTest, ARefusalEndsTheUpdatesOfTheApplicationsOwnSource) {
    LocationServices::shared().reset();
    SystemLocationTracker tracker;
    tracker.startLocation();
    ASSERT_TRUE(LocationServices::shared().isAsking());

    LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::Denied);

    EXPECT_FALSE(LocationServices::shared().isAsking());
    EXPECT_FALSE(tracker.isUpdating());
}

// Allowed in one run, refused in the next, and the refusal's write fails: the file must not keep the
// older permission in force. The refusal is written by a later try of the run or by the last tries as the
// run ends; where it never can be, the older decision is removed, so that the next start asks again.
TEST_F(LocationManagerTest, ARefusalThatCannotBeWrittenNeverLeavesTheOlderPermissionInForce) {
    using platform::FileOperation;
    const std::string record = data_.file("location-decisions.plist");
    struct Case {
        const char* name;
        int writeFailures;
        int removalFailures;
        bool runEnds;  // the last tries, else the run goes on past the first retry
        AuthorizationStatus nextStart;
    };
    const Case cases[] = {
        {"the disk takes the retry", 1, 0, false, AuthorizationStatus::Denied},
        {"the disk takes the last try", 1, 0, true, AuthorizationStatus::Denied},
        {"an I/O error that lasts", 1000, 0, true, AuthorizationStatus::NotDetermined},
        {"the older decision removed only at the end", 1000, 1, true, AuthorizationStatus::NotDetermined},
    };
    const auto nextStart = [&record] {
        LocationServices::shared().reset();
        LocationServices::shared().rememberDecisionsIn(record);
        return LocationServices::shared().authorizationStatus();
    };
    ::testing::internal::CaptureStderr();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        platform::clearFileFaults();
        nextStart();
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
        ASSERT_EQ(nextStart(), AuthorizationStatus::AuthorizedWhenInUse);
        platform::injectFileFault(FileOperation::Write, record, EIO, testCase.writeFailures);
        platform::injectFileFault(FileOperation::Remove, record, EIO, testCase.removalFailures);

        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::Denied);
        if (testCase.runEnds) {
            EXPECT_TRUE(LocationServices::shared().finishWrites());
        } else {
            drain();
            clock().advance(platform::WriteRetry::kFirstPause);
            drain();
        }

        EXPECT_EQ(nextStart(), testCase.nextStart);
    }
    ::testing::internal::GetCapturedStderr();
}

// A record that cannot be read as the application starts (an I/O error of the moment on each of its
// readings) is read again when the application asks, before the question shows; one that still cannot be
// read leaves the question up, and the answer given then is the decision the next start finds.
TEST_F(LocationManagerTest, ADecisionTheStartCouldNotReadIsReadAgainAndAnAnswerGivenMeanwhileIsKept) {
    using platform::FileOperation;
    const std::string record = data_.file("location-decisions.plist");
    const auto nextStart = [&record](int failedReadings) {
        platform::clearFileFaults();
        LocationServices::shared().reset();
        if (failedReadings > 0) {
            platform::injectFileFault(FileOperation::Open, record, EIO, failedReadings);
        }
        LocationServices::shared().rememberDecisionsIn(record);
        return LocationServices::shared().authorizationStatus();
    };
    ::testing::internal::CaptureStderr();
    nextStart(0);
    LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);

    ASSERT_EQ(nextStart(3), AuthorizationStatus::NotDetermined);  // each of the start's readings failed
    SystemLocationTracker tracker;
    tracker.startLocation();
    EXPECT_FALSE(LocationServices::shared().isAsking());
    EXPECT_EQ(LocationServices::shared().authorizationStatus(), AuthorizationStatus::AuthorizedWhenInUse);

    ASSERT_EQ(nextStart(6), AuthorizationStatus::NotDetermined);  // the reading at the ask fails too
    SystemLocationTracker asking;
    asking.startLocation();
    ASSERT_TRUE(LocationServices::shared().isAsking());
    LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::Denied);
    EXPECT_TRUE(LocationServices::shared().finishWrites());
    EXPECT_EQ(nextStart(0), AuthorizationStatus::Denied);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(LocationManagerTest, WithoutAValidAccessKeyTheMapServiceFindsNothing) {
    writeSettings({{"MapAccessKey", "not-a-key"}});
    start();

    MapServiceBackend::shared().deliverUserLocation(fixAt(39.9151, 116.4042));

    EXPECT_FALSE(manager().currentLocation().has_value());
    EXPECT_EQ(VornSessionCenter::defaultCenter().getCurrentLocationLatitude(), std::nullopt);
}

TEST_F(LocationManagerTest, ReverseGeocodingAnswersTheCityOfTheCurrentLocation) {
    start();
    MapServiceBackend::shared().addPlace({39.9151, 116.4042}, {.district = "东城区", .city = "北京市"});
    auto recorder = std::make_shared<CityRecorder>();
    ReverseLocationControl control;
    control.setDelegate(recorder);

    control.reverLocation();  // no location yet: answered at once
    ASSERT_EQ(recorder->cities.size(), 1U);
    EXPECT_EQ(recorder->cities[0], "未知");

    MapServiceBackend::shared().deliverUserLocation(fixAt(39.9200, 116.4100));
    control.reverLocation();
    EXPECT_EQ(recorder->cities.size(), 1U);  // the result comes later
    runUntil([&] { return recorder->cities.size() == 2; });
    EXPECT_EQ(recorder->cities[1], "北京市");
    EXPECT_EQ(control.cityString(), "北京市");

    // Far from every known place the lookup waits until the map service says there is none there.
    LocationServices::shared().deliver(fixAt(-33.86, 151.21));
    control.reverLocation();
    drain();
    EXPECT_EQ(recorder->cities.size(), 2U);
    EXPECT_EQ(MapServiceBackend::shared().findNoPlaceForWaitingLookups(), 1);
    runUntil([&] { return recorder->cities.size() == 3; });
    EXPECT_EQ(recorder->cities[2], std::nullopt);
}

TEST_F(LocationManagerTest, RefusedOrAbandonedLookupsAnswerNobody) {
    writeSettings({{"MapAccessKey", ""}});
    start();
    LocationServices::shared().deliver(fixAt(39.9, 116.4));
    auto recorder = std::make_shared<CityRecorder>();

    ReverseLocationControl refused;
    refused.setDelegate(recorder);
    refused.reverLocation();  // the map engine never started: the SDK refuses

    MapServiceBackend::shared().setAuthorised(true);
    {
        ReverseLocationControl abandoned;
        abandoned.setDelegate(recorder);
        abandoned.reverLocation();
    }
    drain();

    EXPECT_TRUE(recorder->cities.empty());
}

TEST(CoordinateOffsetTest, OffsetAppliesInsideTheRegionOnly) {
    const platform::Coordinate sydney{-33.86, 151.21};
    const platform::Coordinate outside = VornLocationManager::transformFromWGSToGCJ(sydney);
    EXPECT_EQ(outside.latitude, sydney.latitude);
    EXPECT_EQ(outside.longitude, sydney.longitude);

    const platform::Coordinate beijing{39.9151, 116.4042};
    const platform::Coordinate shifted = VornLocationManager::transformFromWGSToGCJ(beijing);
    const double metres = platform::distanceBetween(beijing, shifted);
    EXPECT_GT(metres, 100);  // the offset is a few hundred metres
    EXPECT_LT(metres, 1000);
    EXPECT_GT(shifted.longitude, beijing.longitude);
}

}  // namespace
}  // namespace vorn
