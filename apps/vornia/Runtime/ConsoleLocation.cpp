// The console's commands for the device's location and the map service, and what it tells of them: the
// system's question whether the application may use the location, answered as its dialog would be; the
// positions the device finds; the driving routes and places the map service answers, and the searches
// that wait for one.
#include <cmath>

#include "Platform/Device/LocationServices.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Sdk/MapServiceBackend.h"
#include "apps/vornia/Runtime/Console.h"
#include "apps/vornia/Runtime/ScriptedRoute.h"

namespace vorn::runtime {
namespace {

using platform::AuthorizationStatus;
using platform::LocationServices;

constexpr std::string_view kLocationAnswers = "location allow|deny";

platform::Coordinate coordinateIn(const platform::Dictionary& record) {
    return {platform::doubleForKey(record, "latitude"), platform::doubleForKey(record, "longitude")};
}

// "from 我的位置 at 30.259,120.148 to 龙井路 8 号 at 30.2336,120.1208"
std::string routeEnds(const platform::Dictionary& asked) {
    const auto end = [](const platform::Dictionary& node) {
        const std::string name = platform::stringForKey(node, "name");
        return (name.empty() ? std::string() : name + " ") + "at " + pointText(coordinateIn(node));
    };
    return "from " + end(platform::valueForKey(asked, "from")) + " to " +
           end(platform::valueForKey(asked, "to"));
}

// The position "LAT LNG" a command of `words` words begins with; none unless it has that many and they
// begin with a latitude from -90 to 90 and a longitude from -180 to 180.
std::optional<platform::Coordinate> positionIn(const ConsoleCommand& command, std::size_t words) {
    const auto& arguments = command.arguments;
    const auto latitude = arguments.size() == words ? parseNumber(arguments[0]) : std::nullopt;
    const auto longitude = arguments.size() == words ? parseNumber(arguments[1]) : std::nullopt;
    if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) {
        return std::nullopt;
    }
    return platform::Coordinate{*latitude, *longitude};
}

// Why a position of the device does not reach the application.
std::string whyNoLocation(const LocationServices& services) {
    if (services.isAsking()) {
        return "the application may not use the location yet: it waits for " + std::string(kLocationAnswers);
    }
    if (services.authorizationStatus() == AuthorizationStatus::NotDetermined) {
        return "the application may not use the location: it has not asked for it";
    }
    return "the application may not use the location: it was denied (location allow allows it, as the "
           "phone's settings would)";
}

}  // namespace

void Console::observeLocationAndMapService() {
    const std::string question = "the application asks to use the location while in use (it waits for " +
                                 std::string(kLocationAnswers) + ")";
    // The application asks as it starts, which may be before the console does.
    if (LocationServices::shared().isAsking()) {
        events_.push_back(question);
    }
    observations_.observe(platform::kLocationQuestionShownNotification,
                          [this, question](const platform::Notification&) { events_.push_back(question); });
    observations_.observe(
        platform::kDrivingRouteAskedNotification, [this](const platform::Notification& asked) {
            const std::string search =
                "asked the map service for a driving route " + routeEnds(asked.userInfo);
            const std::string answer = asked.userInfo.value("answer", std::string());
            if (answer.empty()) {
                events_.push_back(search + " (it waits for route LAT,LNG LAT,LNG ...|none)");
            } else {
                events_.push_back(search + ": " + (answer == "none" ? "no route" : "the route") +
                                  " kept for the next search answers it");
            }
        });
    observations_.observe(
        platform::kPlaceLookupWaitsNotification, [this](const platform::Notification& lookup) {
            const platform::Coordinate at = coordinateIn(lookup.userInfo);
            events_.push_back("asked the map service for the city at " + pointText(at, " ") +
                              " (it waits for place LAT LNG CITY|none)");
        });
}

// The answer to the system's question, as its dialog's buttons give it; with no question showing, the
// same change made in the phone's settings. Either way every location manager hears of it.
void Console::answerLocationQuestion(bool allow) {
    LocationServices& services = LocationServices::shared();
    const bool asked = services.isAsking();
    const AuthorizationStatus status =
        allow ? AuthorizationStatus::AuthorizedWhenInUse : AuthorizationStatus::Denied;
    const bool changes = services.authorizationStatus() != status;
    services.setAuthorizationStatus(status);
    settle();
    const std::string decision = allow ? "allowed the location while in use" : "denied the location";
    if (asked) {
        say(decision);
    } else if (changes) {
        say(decision + " in the phone's settings (the application was not asking)");
    } else {
        say(std::string("the location was ") + (allow ? "allowed" : "denied") + " already");
    }
}

void Console::location(const ConsoleCommand& command) {
    const std::string choice = command.arguments.size() == 1 ? command.arguments[0] : std::string();
    if (choice == "allow" || choice == "deny") {
        answerLocationQuestion(choice == "allow");
        return;
    }
    const auto position = positionIn(command, 2);
    if (!position) {
        fail("location needs a latitude (-90 to 90) and a longitude (-180 to 180), or allow or deny");
        return;
    }
    // Both of the application's sources, the system's and the map service's, find positions only
    // while it may use them.
    const LocationServices& services = LocationServices::shared();
    if (!platform::isAuthorized(services.authorizationStatus())) {
        say(whyNoLocation(services));
        return;
    }
    platform::Location fix;
    fix.coordinate = *position;
    fix.horizontalAccuracy = 10;
    fix.timestamp = platform::RunLoop::main().clock().wallNow();
    LocationServices::shared().deliver(fix);
    platform::MapServiceBackend::shared().deliverUserLocation(fix);
    say("location delivered");
}

// The driving route the map service answers to one search: the page waiting for one (the route page on
// screen) takes it at once, else the next search does.
void Console::route(const ConsoleCommand& command) {
    const bool none = command.arguments.size() == 1 && command.arguments[0] == "none";
    auto route = none ? std::nullopt : routeThrough(command.arguments);
    if (!none && !route) {
        fail("route needs two or more points LAT,LNG (or none)");
        return;
    }
    const int answered = platform::MapServiceBackend::shared().scriptDrivingRoute(std::move(route));
    settle();
    say((none ? std::string("no route")
              : "route of " + std::to_string(command.arguments.size()) + " points") +
        (answered == 0 ? ", kept for the next search" : ", answering " + waitingOnes(answered, "search")));
}

// A place the map service's reverse geocoder knows from now on: a lookup near it names its city, and a
// lookup waiting near it (the page on screen) is answered at once. `place none` answers the waiting
// lookups that no place is known near them.
void Console::place(const ConsoleCommand& command) {
    platform::MapServiceBackend& service = platform::MapServiceBackend::shared();
    if (command.arguments.size() == 1 && command.arguments[0] == "none") {
        const int answered = service.findNoPlaceForWaitingLookups();
        settle();
        say(answered == 0 ? std::string("no lookup is waiting")
                          : "no place for " + waitingOnes(answered, "lookup"));
        return;
    }
    const auto position = positionIn(command, 3);
    if (!position) {
        fail("place needs a latitude (-90 to 90), a longitude (-180 to 180) and a city (or none)");
        return;
    }
    const int answered = service.addPlace(*position, {.city = command.arguments[2]});
    settle();
    say("place " + command.arguments[2] + " known" +
        (answered == 0 ? std::string() : ", answering " + waitingOnes(answered, "lookup")));
}

}  // namespace vorn::runtime
