/*
 * Checks how listed reminders become the system's local notifications. Items first gather in the
 * notificator's own list, and scheduleNotifications() then hands the system those that are not out
 * of date. The two collections are separate: delivery removes a notification from the system but
 * leaves the list alone, while cancelling empties both. Time comes from the test clock, so due
 * moments are reached by advancing it.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Message/iNotificator.h"
#include "Platform/Device/LocalNotifications.h"
#include "Platform/Foundation/Dates.h"
#include "tests/Modules/ModuleScreenTest.h"

namespace vorn::testing {
namespace {

class NotificatorTest : public ModuleScreenTest {
  protected:
    void SetUp() override {
        ModuleScreenTest::SetUp();
        // The system's notification store is shared by the whole process, so it is emptied before
        // and after each test to keep counts from leaking between them.
        system().reset();
        // visibleAlert() searches this window and returns null without one, so the reminder alert
        // could not be found otherwise.
        window_ = std::make_shared<platform::Window>();
        window_->makeKeyAndVisible();
    }
    void TearDown() override {
        system().reset();
        ModuleScreenTest::TearDown();
    }

    static platform::LocalNotifications& system() { return platform::LocalNotifications::shared(); }
    static iNotificator& notificator() { return iNotificator::sharedNotificator(); }
    // The due time is relative to the test clock at the moment of the call, so an item made after
    // advance() falls due correspondingly later.
    iNotificationItem item(const std::string& name, int inSeconds, const std::string& event = "event",
                           bool outOfDate = false) {
        return iNotificationItem::initWithItem(clock().wallNow() + std::chrono::seconds(inSeconds), name,
                                               event, "bell.caf", outOfDate);
    }
    static std::vector<std::string> scheduledBodies() {
        std::vector<std::string> bodies;
        for (const auto& notification : system().scheduledLocalNotifications()) {
            bodies.push_back(notification.alertBody);
        }
        return bodies;
    }
};

TEST_F(NotificatorTest, SchedulesTheListedRemindersThatAreNotOutOfDateAndDeliversThemOnTime) {
    notificator().scheduleItem(item("tea", 60, "Tea at %@"));
    notificator().scheduleItem(item("old", 30, "gone", true));
    notificator().scheduleItem(item("walk", 120, "walk"));
    // An absent item is ignored; the list size of 3 checked at the end counts only tea, old and
    // walk.
    notificator().scheduleItem(std::nullopt);
    EXPECT_TRUE(system().scheduledLocalNotifications().empty());  // nothing before scheduling

    notificator().scheduleNotifications();
    // Worked out before the clock moves. After advance() the same expression would name a later
    // time than the one put into the alert.
    const std::string teaTime = platform::formatDate(clock().wallNow() + std::chrono::seconds(60));
    EXPECT_EQ(scheduledBodies(), (std::vector<std::string>{"Tea at " + teaTime, "walk"}));
    const platform::LocalNotificationRecord tea = system().scheduledLocalNotifications()[0];
    EXPECT_EQ(tea.soundName, "bell.caf");
    // The event travels in its raw form, with "%@" still in place, while the formatted date goes
    // separately under "time". Only the alert body has the two combined.
    EXPECT_EQ(
        tea.userInfo,
        (Dictionary{{"name", "tea"}, {"event", "Tea at %@"}, {"time", teaTime}, {"sound", "bell.caf"}}));

    // Tea is due at 60 seconds: 59 must deliver nothing, and the one second more must deliver it
    // exactly on the boundary.
    advance(59);
    EXPECT_TRUE(system().delivered().empty());
    advance(1);
    ASSERT_EQ(system().delivered().size(), 1U);
    EXPECT_EQ(system().delivered()[0].alertBody, "Tea at " + teaTime);
    EXPECT_EQ(scheduledBodies(), std::vector<std::string>{"walk"});
    EXPECT_EQ(notificator().scheduleTimeArray()->size(), 3U);  // the list stays
}

TEST_F(NotificatorTest, SchedulingAgainReplacesAndCancellingEmptiesEverything) {
    notificator().scheduleItem(item("a", 60));
    notificator().scheduleNotifications();
    // A second run over the same list cancels what the first one scheduled, so one notification
    // remains instead of two.
    notificator().scheduleNotifications();
    EXPECT_EQ(system().scheduledLocalNotifications().size(), 1U);

    // The name alone identifies the item, so a different due time does not matter. "b" is out of
    // date, which leaves a list that is not empty yet has nothing to schedule; the earlier "a"
    // must be cancelled even then.
    notificator().removeScheduledItem(item("a", 0));
    notificator().scheduleItem(item("b", 60, "b", true));
    notificator().scheduleNotifications();
    EXPECT_TRUE(system().scheduledLocalNotifications().empty());  // every earlier one cancelled

    notificator().scheduleItem(item("c", 60));
    notificator().scheduleNotifications();
    notificator().cancelAllNotifications();
    EXPECT_TRUE(system().scheduledLocalNotifications().empty());
    EXPECT_TRUE(notificator().scheduleTimeArray()->empty());
    // Goes well past the 60 seconds at which "c" was due, to prove that it was really withdrawn.
    advance(120);
    EXPECT_TRUE(system().delivered().empty());
}

// The event's text is shown as written: only "%@" stands for the date, nothing is a format directive.
TEST_F(NotificatorTest, TheEventIsNeverUsedAsAFormat) {
    const iNotificationItem reminder = item("x", 0, "100%s%n%d %@ %@ %%");
    const std::string at = platform::formatDate(reminder.time);
    // Just the first "%@" takes the date. The second stays as text, and "%%" is not folded into
    // one sign as a format function would do.
    EXPECT_EQ(iNotificator::alertBody(reminder), "100%s%n%d " + at + " %@ %%");
    EXPECT_EQ(iNotificator::alertBody(item("y", 0, "%s%n")), "%s%n");
}

TEST_F(NotificatorTest, RemovesByNameTheFirstListedOnlyAndShowsAListedReminder) {
    notificator().scheduleItem(item("same", 10, "first"));
    notificator().scheduleItem(item("same", 20, "second"));
    // Time and event both differ from the listed items, so the match rests on the name. Of the two
    // entries called "same", the earlier goes and "second" stays.
    notificator().removeScheduledItem(item("same", 99, "another object"));
    ASSERT_EQ(notificator().scheduleTimeArray()->size(), 1U);
    EXPECT_EQ(notificator().scheduleTimeArray()->at(0).event, "second");

    // An unlisted name and a missing dictionary both show nothing. The alert shown further down
    // takes its title and message from the listed item, as the dictionary passed in holds only a
    // name.
    notificator().showNotificaiton(Dictionary{{"name", "unknown"}});
    notificator().showNotificaiton(std::nullopt);
    EXPECT_EQ(visibleAlert(), nullptr);
    notificator().showNotificaiton(Dictionary{{"name", "same"}});
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->title(), "same");
    EXPECT_EQ(visibleAlert()->message(), "second");
    EXPECT_TRUE(visibleAlert()->tapButton("Close"));
}

}  // namespace
}  // namespace vorn::testing
