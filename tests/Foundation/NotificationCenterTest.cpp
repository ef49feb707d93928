/*
 * Checks a notification center end to end: handlers are registered under an observer's address and
 * a name, a post runs those that match, and removal ends their calls. Most tests use a center of
 * their own; the last works on the shared default center, so it must leave no observer behind
 * there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::platform {
namespace {

TEST(NotificationCenter, DeliversByNameWithObjectAndUserInfo) {
    NotificationCenter center;
    int observer = 0;
    std::vector<std::string> seen;
    center.addObserver(&observer, "ClickTab", [&](const Notification& n) {
        seen.push_back(n.name + ":" + std::to_string(*n.objectAs<int>()) + ":" +
                       stringForKey(n.userInfo, "k"));
    });
    center.post("ClickTab", 1001, Dictionary{{"k", "v"}});
    center.post("Other", 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"ClickTab:1001:v"}));
}

TEST(NotificationCenter, FiltersBySenderWhenAsked) {
    NotificationCenter center;
    int observer = 0;
    int mine = 0;
    int theirs = 0;
    int count = 0;
    center.addObserver(
        &observer, "upload", [&](const Notification&) { ++count; }, &mine);
    // The empty object and user info only fill the places before the sender, the argument the
    // filter compares with &mine.
    center.post("upload", {}, Dictionary::object(), &theirs);
    center.post("upload", {}, Dictionary::object(), &mine);
    EXPECT_EQ(count, 1);
}

TEST(NotificationCenter, RemovedObserversAreNeverCalledEvenMidDelivery) {
    NotificationCenter center;
    int first = 0;
    int second = 0;
    int calls = 0;
    // The first handler removes the second while the notification is being delivered.
    center.addObserver(&first, "n", [&](const Notification&) { center.removeObserver(&second); });
    // Registered second, so the first handler has already removed it when its turn comes; a
    // delivery walking an unchecked copy of the list would make calls 1.
    center.addObserver(&second, "n", [&](const Notification&) { ++calls; });
    center.post("n");
    EXPECT_EQ(calls, 0);

    center.removeObserver(&first);
    center.addObserver(&second, "n", [&](const Notification&) { ++calls; });
    center.addObserver(&second, "m", [&](const Notification&) { ++calls; });
    // Naming "n" drops that registration alone, so of the next two posts only "m" counts.
    center.removeObserver(&second, "n");
    center.post("n");
    center.post("m");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, DestroyedObservationsStopDelivery) {
    int calls = 0;
    {
        NotificationObservations observations;
        observations.observe("ApplicationDidBecomeActive", [&](const Notification&) { ++calls; });
        NotificationCenter::defaultCenter().post("ApplicationDidBecomeActive");
    }
    // The closed scope destroyed the observations, so this second post leaves calls at 1.
    NotificationCenter::defaultCenter().post("ApplicationDidBecomeActive");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount("ApplicationDidBecomeActive"), 0u);
}

}  // namespace
}  // namespace vorn::platform
