// The system's question whether the application may use the location: the console says when it comes
// and answers it as the phone's dialog would; a position reaches the application only once allowed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Platform/Device/LocationManager.h"
#include "Platform/Device/LocationServices.h"
#include "tests/Runtime/ConsoleFixture.h"

namespace vorn::runtime {
namespace {

using platform::AuthorizationStatus;
using platform::LocationServices;

// What the application's location manager hears.
class Listener final : public platform::LocationManagerDelegate {
  public:
    void didUpdateLocations(platform::LocationManager& /*manager*/,
                            const std::vector<platform::Location>& locations) override {
        fixes.push_back(locations.back().coordinate);
    }
    void didFailWithError(platform::LocationManager& /*manager*/,
                          const platform::LocationError& error) override {
        failures.push_back(error.code);
    }
    void didChangeAuthorizationStatus(platform::LocationManager& /*manager*/,
                                      AuthorizationStatus status) override {
        statuses.push_back(status);
    }
    std::vector<platform::Coordinate> fixes;
    std::vector<platform::LocationError::Code> failures;
    std::vector<AuthorizationStatus> statuses;
};

class LocationConsoleTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        LocationServices::shared().reset();
        manager_.setDelegate(&listener_);
        manager_.startUpdatingLocation();
    }
    void TearDown() override {
        manager_.setDelegate(nullptr);
        LocationServices::shared().reset();
        ConsoleFixture::TearDown();
    }
    // The application asks, as both of its system sources do at start.
    void ask() {
        manager_.requestWhenInUseAuthorization();
        manager_.requestWhenInUseAuthorization();
    }

    static constexpr const char* kQuestion =
        "the application asks to use the location while in use (it waits for location allow|deny)\n";

    Listener listener_;
    platform::LocationManager manager_;
};

TEST_F(LocationConsoleTest, TheQuestionIsToldOnceAndAllowLetsThePositionsIn) {
    ask();
    EXPECT_EQ(
        run("location 30.259 120.148"),
        std::string("the application may not use the location yet: it waits for location allow|deny\n") +
            kQuestion);
    EXPECT_TRUE(listener_.fixes.empty());

    EXPECT_EQ(run("location allow"), "allowed the location while in use\n");
    EXPECT_EQ(listener_.statuses, std::vector{AuthorizationStatus::AuthorizedWhenInUse});
    EXPECT_EQ(run("location 30.259 120.148"), "location delivered\n");
    EXPECT_EQ(listener_.fixes, (std::vector<platform::Coordinate>{{30.259, 120.148}}));

    manager_.requestWhenInUseAuthorization();  // decided: nothing is asked
    EXPECT_EQ(run("location allow"), "the location was allowed already\n");
}

// Deny answers as the dialog's other button: the managers hear the refusal and their updates fail; the
// phone's settings can allow it later, with no question showing.
TEST_F(LocationConsoleTest, DenyRefusesAndTheSettingsCanAllowLater) {
    ask();
    EXPECT_EQ(run("location deny"), std::string("denied the location\n") + kQuestion);
    EXPECT_EQ(listener_.statuses, std::vector{AuthorizationStatus::Denied});
    EXPECT_EQ(listener_.failures, std::vector{platform::LocationError::Code::Denied});

    EXPECT_EQ(run("location 30.259 120.148"),
              "the application may not use the location: it was denied (location allow allows it, as the "
              "phone's settings would)\n");
    EXPECT_TRUE(listener_.fixes.empty());

    EXPECT_EQ(run("location allow"),
              "allowed the location while in use in the phone's settings (the application was not asking)\n");
    EXPECT_EQ(run("location 30.259 120.148"), "location delivered\n");
    EXPECT_EQ(listener_.fixes.size(), 1u);
}

// The application asks as it starts, before the console is there to hear it: the console tells it first.
TEST_F(LocationConsoleTest, AQuestionShowingBeforeTheConsoleStartsIsToldFirst) {
    ask();
    std::ostringstream out;
    Console late(out);
    late.reportEvents();
    EXPECT_EQ(out.str(), kQuestion);
}

TEST_F(LocationConsoleTest, APositionBeforeTheApplicationAsksIsNotItsToUse) {
    EXPECT_EQ(run("location 30.259 120.148"),
              "the application may not use the location: it has not asked for it\n");
    EXPECT_EQ(
        run("location maybe"),
        "error: location needs a latitude (-90 to 90) and a longitude (-180 to 180), or allow or deny\n");
    EXPECT_TRUE(listener_.fixes.empty());
}

}  // namespace
}  // namespace vorn::runtime
