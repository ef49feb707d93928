/*
 * Drives the application from start-up and checks what an incoming push, chat message, opened URL
 * or server reply leads to. A payload goes in through the shared RemoteNotifications, and after
 * one turn of the run loop the tests look at the results: rows in the two message tables,
 * notifications posted, an alert, or a list presented over the root controller. Tabs and server
 * replies have to be set up before start(), since the application works from them once it runs.
 * Much of the state sits in shared objects (the DAOs, the Application, the notification centre),
 * so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sstream>

#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/XMPPCommunicator.h"
#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Platform/Foundation/FileFaults.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"
#include "apps/vornia/Runtime/Console.h"
#include "tests/Startup/StartupFixture.h"
#include "tests/Support/RefusedWrites.h"

namespace vorn::testing {
namespace {

using platform::Dictionary;
using platform::Duration;

// The whole message of the prompt; the console test further down spells the same text out in its
// expected answer.
constexpr const char* kPrompt = "你收到了推送信息，是否即刻查看";

// Builds a payload that differs between calls only in its tabID, so whatever the application does
// differently follows from the tab. The badge of 1 in "aps" is what the tests later look for on
// the application's icon.
Dictionary pushOfTab(const std::string& tabId) {
    return {{"tabID", tabId},
            {"mainBody", "新茶上市"},
            {"mT", 1},
            {"mK", "k1"},
            {"aps", {{"alert", "新消息"}, {"badge", 1}}}};
}

// The message list the shell presented, if any.
StandInScreen* presentedList(AppDelegate& app) {
    // Nothing presented gives a null pointer, which dynamic_cast passes on as null, so the caller
    // gets null both when nothing is presented and when something other than a navigation stack
    // is. A null result therefore means "no list", not an error.
    const auto& presented = app.window()->rootViewController()->presentedViewController();
    auto* stack = dynamic_cast<VornUIPresentNavigationViewController*>(presented.get());
    return stack == nullptr ? nullptr : dynamic_cast<StandInScreen*>(stack->topViewController());
}

// Starts from the plain tabs plus one tab for each way a push can be treated, and records the two
// notifications that announce a push. Tests read the recorded vectors after deliver().
class PushTest : public StartupTest {
  protected:
    // Runs before the test body calls start(), so the tabs are described in time for it and the
    // observers also catch what is posted during a launch. A test needing other tabs calls
    // describe() again before it starts the application.
    void SetUp() override {
        StartupTest::SetUp();
        auto tabs = plainTabs();
        tabs.push_back({"Online-Chat", "1004", "客服"});
        tabs.push_back({"LongPush", "2001", "通知"});
        tabs.push_back({"User-Feedback", "2002", "反馈"});
        // A message centre spelled in lower case: its pushes are stored, but its name makes no screen.
        tabs.push_back({"message-center", "2003", "旧消息"});
        describe(tabs, false);
        observations_.observe(screens::kReceivePushMessage, [this](const platform::Notification& note) {
            // objectAs gives null for an object of another type, so such a post is skipped here.
            // The message is copied into the vector, which leaves the test independent of how long
            // the posted object lives.
            if (const auto* message = note.objectAs<VornPushMessage>()) {
                pushMessages.push_back(*message);
            }
        });
        observations_.observe(screens::kReceiveOneToOneChatMessage,
                              [this](const platform::Notification& note) {
                                  if (const auto* payload = note.objectAs<Dictionary>()) {
                                      chatPayloads.push_back(*payload);
                                  }
                              });
    }

    // Sets the badge to 0 first, so a badge of 1 afterwards can only come from this push and not
    // from an earlier one. The turn of the run loop lets work queued by the delivery happen before
    // the caller looks. A failed ASSERT_TRUE in here leaves only this helper; the test goes on.
    void deliver(const Dictionary& payload) {
        platform::Application::shared().setApplicationIconBadgeNumber(0);
        ASSERT_TRUE(platform::RemoteNotifications::shared().deliverPayload(payload));
        platform::RunLoop::main().runOnce();
    }

    std::vector<VornPushMessage> pushMessages;
    std::vector<Dictionary> chatPayloads;

  private:
    // Declared after the two vectors, so it is destroyed before them: the callbacks it holds write
    // into those vectors through the captured this.
    platform::NotificationObservations observations_;
};

// Follows the path of a push for the message centre in two halves. Before the prompt is answered
// the message is already stored, counted and announced, but no list is presented; the tap on the
// prompt's second button is what presents the list and leaves the push status at 1.
TEST_F(PushTest, AMessageCentrePushIsStoredAnnouncedAndOfferedWithAPrompt) {
    start();
    deliver(pushOfTab("1003"));

    EXPECT_EQ(VornMessageDao::sharedDao().loadUnReadPushMessageCount(), 1);
    EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 1);
    ASSERT_EQ(pushMessages.size(), 1U);
    EXPECT_EQ(pushMessages[0].body, "新茶上市");
    platform::AlertView* prompt = visibleAlert();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->message(), kPrompt);
    EXPECT_EQ(presentedList(*app), nullptr);

    ASSERT_TRUE(prompt->tapButton("立刻查看"));
    StandInScreen* list = presentedList(*app);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(screens::isScreenOfClass(list, "Message_CenterLayout1ViewController"));
    EXPECT_EQ(list->title(), "消息");
    EXPECT_EQ(list->hideTabBar, "hide");
    EXPECT_EQ(app->pushStatus(), 1);
}

// The disk takes no write when the push comes: the person is told of it all the same, the list it opens
// holds it, and the end of the run stores it once the disk takes writes again.
TEST_F(PushTest, APushThatCannotBeStoredIsListedAndStoredByTheEndOfTheRun) {
    start();
    const std::string table(VornMessageDao::kTable);
    // Refused only after start(), so the start-up itself still finds a table it can write to.
    refuseWritesTo(DB::databasePath(), table);
    deliver(pushOfTab("1003"));
    ASSERT_NE(visibleAlert(), nullptr);
    ASSERT_TRUE(visibleAlert()->tapButton("立刻查看"));
    ASSERT_NE(presentedList(*app), nullptr);
    // The table refused the row, yet the DAO returns the message: its answer covers messages that
    // still wait to be written as well as the rows on disk.
    const auto listed = VornMessageDao::sharedDao().loadAllPushMessage().value();
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(listed[0].body, "新茶上市");

    // Writes have to be allowed before terminate(), because ending the run is the moment the
    // waiting message gets its chance to be stored.
    allowWritesTo(DB::databasePath(), table);
    platform::Application::shared().terminate();
    // Reads the file through a connection of its own. Asking the DAO would prove nothing here,
    // since it also lists messages that have not reached the table.
    platform::Database later(DB::databasePath());
    ASSERT_TRUE(later.open());
    const auto rows = later.executeQueryRows("SELECT body FROM tb_message_center");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(platform::stringForKey(rows[0], "body"), "新茶上市");
}

// A run that ends while the table still takes no write keeps the push in the data folder: the next start
// stores it, once.
TEST_F(PushTest, APushNoRunCouldStoreIsStoredByTheNextStart) {
    start();
    const std::string table(VornMessageDao::kTable);
    refuseWritesTo(DB::databasePath(), table);
    deliver(pushOfTab("1003"));
    // Here the run ends while the table still refuses, the reverse of the order in the test above,
    // so the message has to outlive the run somewhere other than the table.
    platform::Application::shared().terminate();
    allowWritesTo(DB::databasePath(), table);

    // The first pass shows that the next start writes the kept message. The second shows that the
    // kept copy is used up by then: were it written again, the query would find 2 rows instead of
    // 1.
    for (int run = 0; run < 2; ++run) {
        start();
        platform::Database later(DB::databasePath());
        ASSERT_TRUE(later.open());
        const auto rows = later.executeQueryRows("SELECT body FROM tb_message_center");
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(platform::stringForKey(rows[0], "body"), "新茶上市");
        platform::Application::shared().terminate();
    }
}

// Pushes that come while the prompt shows raise no other: the prompt stands for them, their list holds
// them all, and once it is answered the next push asks again.
TEST_F(PushTest, OnePromptStandsForThePushesThatComeWhileItShows) {
    start();
    std::vector<screens::PushRouted::Showing> shown;
    platform::NotificationObservations routing;
    // Collects how the application says it showed each push, in order. This tells a push that
    // raised the prompt from one that found it already there, which counting alerts alone could
    // not.
    routing.observe(screens::kPushRoutedNotification, [&shown](const platform::Notification& note) {
        if (const auto* routed = note.objectAs<screens::PushRouted>()) {
            shown.push_back(routed->showing);
        }
    });
    for (int push = 0; push < 3; ++push) {
        deliver(pushOfTab("1003"));
    }
    // Searches the window anew at each call, so the same lambda serves for the count now and as
    // the condition waited for below.
    const auto prompts = [] {
        return platform::findViewsByKind(*platform::Application::shared().keyWindow(), "AlertView").size();
    };
    EXPECT_EQ(prompts(), 1U);
    EXPECT_EQ(VornMessageDao::sharedDao().loadUnReadPushMessageCount(), 3);
    using Showing = screens::PushRouted::Showing;
    // Three pushes give one Prompt followed by two PromptShows, while the unread count above is 3:
    // a push that raises no prompt is stored all the same.
    EXPECT_EQ(shown, (std::vector{Showing::Prompt, Showing::PromptShows, Showing::PromptShows}));

    ASSERT_TRUE(visibleAlert()->tapButton("取消"));
    // The tapped alert may still be in the window right after the tap, so the test waits up to two
    // seconds for the count to reach 0. A push sent earlier could still find the old prompt.
    platform::RunLoop::main().runUntil([&] { return prompts() == 0; }, Duration(2));
    deliver(pushOfTab("1003"));
    EXPECT_EQ(shown.back(), Showing::Prompt);
    EXPECT_NE(visibleAlert(), nullptr);
}

TEST_F(PushTest, CancellingThePromptOpensNothing) {
    start();
    deliver(pushOfTab("1003"));
    ASSERT_NE(visibleAlert(), nullptr);
    ASSERT_TRUE(visibleAlert()->tapButton("取消"));
    EXPECT_EQ(presentedList(*app), nullptr);
}

TEST_F(PushTest, WhileAMessageListIsOnScreenAPushIsOnlyStoredAndAnnounced) {
    start();
    // A push count of 1 stands for an open message list. No list is really presented, which is why
    // presentedList() can still be expected to be null at the end.
    app->changePushCount(1);
    deliver(pushOfTab("1003"));
    EXPECT_EQ(pushMessages.size(), 1U);
    EXPECT_EQ(VornMessageDao::sharedDao().loadPushMessageCount(), 1);
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_EQ(presentedList(*app), nullptr);
}

TEST_F(PushTest, AfterResigningActiveTheListOpensWithoutAsking) {
    start();
    // Going inactive and back is what changes the outcome: the same kind of push that raises a
    // prompt in a fresh run now presents its list directly.
    platform::Application::shared().resignActive();
    platform::Application::shared().becomeActive();
    deliver(pushOfTab("2001"));
    EXPECT_EQ(visibleAlert(), nullptr);
    StandInScreen* list = presentedList(*app);
    ASSERT_NE(list, nullptr);
    // The long-push tab's own screen, not the fall-back one.
    EXPECT_TRUE(screens::isScreenOfClass(list, "LongPushLayout1ViewController"));
    // A long push goes to a table of its own, so it is counted through the other DAO.
    EXPECT_EQ(VornLongPushMessageDao::sharedDao().loadPushMessageCount(), 1);
}

TEST_F(PushTest, ChatAndFeedbackPushesAreNotStored) {
    // What one tab should lead to: the badge left on the icon and the number of chat
    // announcements. Tab 1004 is the chat, 2002 the feedback, and 9999 belongs to no tab.
    struct Case {
        std::string tabId;
        int badge;
        std::size_t chatPosts;
    };
    start();
    // The chat push is announced but leaves the badge at 0, the feedback push sets it to 1 without
    // an announcement, and the unknown tab does neither. The badge is reset by deliver() and the
    // payloads are cleared here, so no case sees the result of the one before.
    for (const Case& c : {Case{"1004", 0, 1}, Case{"2002", 1, 0}, Case{"9999", 0, 0}}) {
        SCOPED_TRACE(c.tabId);
        chatPayloads.clear();
        deliver(pushOfTab(c.tabId));
        EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), c.badge);
        EXPECT_EQ(chatPayloads.size(), c.chatPosts);
        if (c.chatPosts > 0) {
            EXPECT_EQ(platform::stringForKey(chatPayloads[0], "tabID"), c.tabId);
        }
    }
    // Checked once after the loop, since nothing clears these in between: a single stored or
    // announced push from any of the three cases would show up here.
    EXPECT_TRUE(pushMessages.empty());
    EXPECT_EQ(VornMessageDao::sharedDao().loadPushMessageCount(), 0);
    EXPECT_EQ(VornLongPushMessageDao::sharedDao().loadPushMessageCount(), 0);
    EXPECT_EQ(visibleAlert(), nullptr);
}

// The console's `push` says where the application routed the push: the tab that took it, what was
// stored, and what the person was shown, or that no tab takes it.
TEST_F(PushTest, TheConsoleSaysWhereEachPushWent) {
    // One push and the console's full answer to it. The arrange function puts the application into
    // the state the case needs just before the push is sent.
    struct Case {
        std::string tabId;
        std::function<void()> arrange;
        std::string answer;
    };
    start();
    std::ostringstream out;
    runtime::Console console(out);
    console.execute("wait 0");  // what the start-up still raises (the location question) is told here
    // Plays the message lists on screen, which read their table again on a push and say so.
    platform::NotificationObservations lists;
    // Undoes what the cases before it left behind: the observers standing in for a list, the push
    // status and the push count. With both numbers at 0 a storable push is offered with a prompt.
    const auto noListOpen = [this, &lists] {
        lists.stopObservingAll();
        app->changePushStatus(0);
        app->changePushCount(0);
    };
    // As after the application came back to the front: a stored push opens its list without asking.
    // A message list on screen that listens: it reads its table again on a push and says so.
    const auto listOnScreen = [this, &lists](const PushMessageTable& table) {
        // The table's address is both kept and posted as the notification's object, which is how a
        // reload is matched to a push. A reload of the long-push table counts as showing a long
        // push; the same reload posted for the message centre's table does not, and the answer
        // then says the list shows it when next opened.
        return [this, &lists, listed = &table] {
            lists.stopObservingAll();
            app->changePushCount(1);
            lists.observe(screens::kReceivePushMessage, [listed](const platform::Notification&) {
                platform::NotificationCenter::defaultCenter().post(screens::kPushListReloadedNotification,
                                                                   listed);
            });
        };
    };
    // One that listens but cannot read its messages now: it says so instead of showing the push.
    const auto unreadListOnScreen = [this, &lists](const PushMessageTable& table) {
        // Differs from the list above only in the extra entry that marks the read as failed. The
        // answer changes from "shows it" to saying that the list cannot read its messages now.
        return [this, &lists, listed = &table] {
            lists.stopObservingAll();
            app->changePushCount(1);
            lists.observe(screens::kReceivePushMessage, [listed](const platform::Notification&) {
                platform::NotificationCenter::defaultCenter().post(
                    screens::kPushListReloadedNotification, listed, {{screens::kPushListReadKey, false}});
            });
        };
    };
    // Status 1 together with count 0 opens the list. The count has to go back to 0 because a count
    // of 1, left by a case with an open list, would keep the list from opening.
    const auto opensAtOnce = [this, &lists] {
        lists.stopObservingAll();
        app->changePushStatus(1);
        app->changePushCount(0);
    };
    // The cases share one run of the application and depend on their order. The first push to 1003
    // raises a prompt that nobody answers, and the two last cases expect that prompt to be still
    // showing. An open list or a status of 1 is considered before it, so the cases in between give
    // their own answers. Moving or removing a case can change the answers of later ones.
    const std::vector<Case> cases = {
        {"9999", noListOpen,
         "push delivered: no tab of the application takes tabID \"9999\"; nothing was stored or shown"},
        {"", noListOpen,
         "push delivered: the push names no tab (its \"tabID\" is missing or empty); nothing was stored or "
         "shown"},
        {"1002", noListOpen,
         "push delivered: the tab \"好茶\" (QuonProductList) takes no pushes; nothing was stored or shown"},
        {"2002", noListOpen,
         "push delivered: the tab \"反馈\" (User-Feedback) keeps no pushes: only the application's badge "
         "was set; nothing was stored or shown"},
        {"1004", noListOpen,
         "push delivered: handed to the chat of the tab \"客服\" (Online-Chat); the message centre stores "
         "nothing of it"},
        {"1003", noListOpen,
         "push delivered: stored in the messages of \"消息\"; a prompt asks whether to open their list\n"
         "raised AlertView \"\" \"你收到了推送信息，是否即刻查看\" [0] 取消 [1] 立刻查看"},
        // A message list is open (the one a push opened, say): a long push is stored and told, no more. No
        // list of the long pushes on screen reads it again (none is open, or a tab was tapped over it).
        {"2001", [this] { app->changePushCount(1); },
         "push delivered: stored in the messages of \"通知\"; no prompt asked and no list opened, since a "
         "message list is open: the list of \"通知\" shows it when it is next opened"},
        // The list of the long pushes on screen reads the push again at once.
        {"2001", listOnScreen(VornLongPushMessageDao::sharedDao()),
         "push delivered: stored in the messages of \"通知\"; no prompt asked and no list opened, since a "
         "message list is open: the list of \"通知\" on screen shows it"},
        // A list of the message centre on screen reads nothing of a long push.
        {"2001", listOnScreen(VornMessageDao::sharedDao()),
         "push delivered: stored in the messages of \"通知\"; no prompt asked and no list opened, since a "
         "message list is open: the list of \"通知\" shows it when it is next opened"},
        {"2001", opensAtOnce, "push delivered: stored in the messages of \"通知\"; their list opened"},
        {"2003", opensAtOnce,
         "push delivered: stored in the messages of \"旧消息\"; nothing was shown: the application has no "
         "screen for their list"},
        {"2001", unreadListOnScreen(VornLongPushMessageDao::sharedDao()),
         "push delivered: stored in the messages of \"通知\"; no prompt asked and no list opened, since a "
         "message list is open: the list of \"通知\" on screen cannot read its messages now and says "
         "消息暂时无法读取，请稍后再试: it shows them, this one with them, once they read"},
        {"1003",
         [noListOpen] {
             // Clears the push count of 1 left by the case before, then makes the table refuse the
             // row, so the message goes to the file in the data folder instead.
             noListOpen();
             refuseWritesTo(DB::databasePath(), std::string(VornMessageDao::kTable));
         },
         "push delivered: kept for the messages of \"消息\" in Library/Preferences/unstored-records.plist of "
         "the data folder (their table takes no write now: it is written there once it does, at the next "
         "start at the latest); the prompt already showing asks whether to open their list (no other is "
         "raised)"},
        {"1003",
         [this] {
             // The table still refuses writes from the case before. With the file now failing as
             // on a full disk (ENOSPC), both places are closed and the message stays in memory.
             platform::injectFileFault(platform::FileOperation::Write,
                                       data_.path() + "/Library/Preferences/unstored-records.plist", ENOSPC,
                                       1000);
         },
         "push delivered: kept in memory only with the messages of \"消息\" (neither their table nor the "
         "data folder takes a write now: it is written once the table takes one, and lost if the run ends "
         "first); the prompt already showing asks whether to open their list (no other is "
         "raised)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabId + ": " + c.answer);
        c.arrange();
        // Empties the stream after the arrangement, so the comparison below sees the answer to
        // this push alone.
        out.str("");
        // The payload is passed as the text of a console command, so the push takes the way a
        // person typing it would use.
        console.execute("push " + pushOfTab(c.tabId).dump());
        EXPECT_EQ(out.str(), c.answer + "\n");
    }
    // Both refusals were left in force by the last cases; they are lifted here so that they do not
    // reach beyond this test.
    platform::clearFileFaults();
    allowWritesTo(DB::databasePath(), std::string(VornMessageDao::kTable));
}

// A push the application is launched with, the class name of the list it should open, and which of
// the two tables should hold it.
struct LaunchPush {
    std::string tabId;
    std::string screen;
    bool inMessageCentre;
};

// GoogleTest finds this overload by the argument's type and uses it to describe the parameter in
// its output, where it would otherwise print the raw bytes.
void PrintTo(const LaunchPush& launch, std::ostream* out) {
    *out << "push of tab " << launch.tabId;
}

class LaunchPushTest : public PushTest, public ::testing::WithParamInterface<LaunchPush> {};

TEST_P(LaunchPushTest, IsStoredAndItsListOpensWithoutAsking) {
    const LaunchPush launch = GetParam();
    // The push comes in the launch options rather than through deliver(), so it is handled as part
    // of the launch and needs the turn of the run loop below before its list can be seen.
    start(launchOptionsWithPush(pushOfTab(launch.tabId)));
    EXPECT_EQ(presentedList(*app), nullptr);  // shown once the launch is over
    platform::RunLoop::main().runOnce();

    EXPECT_EQ(visibleAlert(), nullptr);
    StandInScreen* list = presentedList(*app);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(screens::isScreenOfClass(list, launch.screen));
    // Both tables are counted, so a push stored in the wrong one, or in both, fails as well.
    EXPECT_EQ(VornMessageDao::sharedDao().loadPushMessageCount(), launch.inMessageCentre ? 1 : 0);
    EXPECT_EQ(VornLongPushMessageDao::sharedDao().loadPushMessageCount(), launch.inMessageCentre ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(ByModule, LaunchPushTest,
                         ::testing::Values(LaunchPush{"1003", "Message_CenterLayout1ViewController", true},
                                           LaunchPush{"2001", "LongPushLayout1ViewController", false}));

TEST_F(PushTest, ChatMessagesReachTheChatStoreOnlyForTheChatAndFormModules) {
    auto tabs = plainTabs();
    tabs.push_back({"Online-Chat", "1004", "客服"});
    tabs.push_back({"Flexi-Form", "1006", "预约"});
    tabs.push_back({"Online_Chat", "2004", "旧客服"});
    // The tabs described in SetUp hold neither 1006 nor 2004, so a list with both is described
    // before start(). The third module is spelled with an underscore, unlike "Online-Chat", and
    // its message is expected to be dropped.
    describe(tabs, false);
    serveAction("tabs_getFlexiForm.action", "{}");
    std::vector<std::string> stored;
    platform::NotificationObservations observations;
    observations.observe(chat::kDidReceiveXMPPMessage, [&](const platform::Notification& note) {
        if (const auto* record = note.objectAs<Dictionary>()) {
            stored.push_back(platform::stringForKey(*record, "tabID"));
        }
    });
    start();
    // Serves only as the argument the callback takes: the test calls didReceiveMessage itself, and
    // no message travels over a stream.
    chat::XMPPCommunicator communicator(platform::XmppStreamSettings{}, chat::ChatApplicationHooks{});
    for (const std::string tabId : {"1004", "1006", "2004"}) {
        app->chatStart().didReceiveMessage(
            communicator, Dictionary{{"tabID", tabId}, {"body", "你好"}, {"type", "receive"}});
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"1004", "1006"}));
    std::vector<std::string> announced;
    for (const Dictionary& payload : chatPayloads) {
        announced.push_back(platform::stringForKey(payload, "tabID"));
    }
    // The fixture's observer filled chatPayloads. The same two tabs in the same order show that a
    // message that is not stored is not announced either.
    EXPECT_EQ(announced, (std::vector<std::string>{"1004", "1006"}));
}

TEST_F(PushTest, ALaunchByAnOpenedUrlHoldsNoPush) {
    start(launchOptionsWithURL("teacorner://share?result=1", "com.example.sharer"));
    // A push in the launch options would show its list after this turn, so checking without it
    // would pass even if a list were on its way.
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(presentedList(*app), nullptr);
    EXPECT_EQ(VornLongPushMessageDao::sharedDao().loadPushMessageCount(), 0);
    EXPECT_EQ(app->pushStatus(), 0);
}

// Three strings go in through the Application and one straight to the delegate, and each is posted
// once, unchanged and in order. Even text that is no URL is answered with true and posted.
TEST_F(StartupTest, EveryOpenedUrlIsAnsweredHandledAndPosted) {
    std::vector<std::string> posted;
    platform::NotificationObservations observations;
    observations.observe("Application_Handle_Url_Notification", [&](const platform::Notification& note) {
        if (const auto* url = note.objectAs<std::string>()) {
            posted.push_back(*url);
        }
    });
    start();
    const std::vector<std::string> urls = {"teacorner://safepay/?resultStatus=6001", "wx123://oauth?code=1",
                                           "not a url at all"};
    for (const std::string& url : urls) {
        EXPECT_TRUE(platform::Application::shared().handleOpenURL(url, "com.example.other"));
    }
    EXPECT_TRUE(app->handleOpenURL(platform::Application::shared(), "tencent1://qzapp"));
    EXPECT_EQ(posted, (std::vector<std::string>{urls[0], urls[1], urls[2], "tencent1://qzapp"}));
}

// A URL the application is launched with, and every later one, reaches the QQ service's handler, which
// takes only its own answers.
TEST_F(StartupTest, OpenedUrlsAreHandedToTheQQService) {
    // The service is shared and remembers the URLs it handled, so it is reset before the run and
    // again at the end; otherwise URLs from another test could appear in the list compared below.
    platform::QQApi::shared().reset();
    start(launchOptionsWithURL("tencent100424468://qzapp/mqzone/0?generalpastboard=1", "com.tencent.mqq"));
    app->handleOpenURL(platform::Application::shared(), "teacorner://safepay/?resultStatus=9000");
    platform::QQApi::shared().registerApp("100424468");
    // The scheme has to be "tencent" followed by the registered id. With 100424468 registered,
    // tencent999 is left out, as is the teacorner URL above, and the list ends with two entries.
    app->handleOpenURL(platform::Application::shared(), "tencent999://qzapp");
    app->handleOpenURL(platform::Application::shared(), "tencent100424468://qzapp/again");
    EXPECT_EQ(platform::QQApi::shared().handledURLs(),
              (std::vector<std::string>{"tencent100424468://qzapp/mqzone/0?generalpastboard=1",
                                        "tencent100424468://qzapp/again"}));
    platform::QQApi::shared().reset();
}

// Version alerts offer the server's download address; only web addresses are opened.
struct VersionReply {
    std::string downloadPath;
    bool alerts;
    // Stays empty for an address that raises the alert but is not opened when the upgrade button
    // is tapped.
    std::vector<std::string> openedOnUpgrade;
};

// The quotes keep the empty address and the one made of blanks apart in the test output.
void PrintTo(const VersionReply& reply, std::ostream* out) {
    *out << "downloadPath \"" << reply.downloadPath << "\"";
}

class VersionCheckTest : public StartupTest, public ::testing::WithParamInterface<VersionReply> {};

TEST_P(VersionCheckTest, ShowsTheAlertAndOpensOnlyWebAddresses) {
    const VersionReply reply = GetParam();
    // Served before start(), because the version is asked for during the start-up;
    // settleRequests() then lets the reply arrive before the alert is looked for.
    serveAction("tabs_checkAppVersion.action",
                Dictionary{{"downloadPath", reply.downloadPath}, {"upgradeMsg", "有新版本"}}.dump());
    start();
    settleRequests();
    const auto version = server.requestsFor("/Vornia/tabs_checkAppVersion.action");
    ASSERT_EQ(version.size(), 1U);
    EXPECT_EQ(version[0].queryValue("device"), "IPhone");
    EXPECT_EQ(version[0].queryValue("version"), "1.0.0");

    platform::AlertView* alert = visibleAlert();
    // Stops the test when the alert's presence differs from what the case expects, so past the
    // early return below the pointer is known not to be null.
    ASSERT_EQ(alert != nullptr, reply.alerts);
    if (!reply.alerts) {
        return;
    }
    EXPECT_EQ(alert->title(), "温馨提示");
    EXPECT_EQ(alert->message(), "有新版本");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "下次再说");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "马上升级");
    ASSERT_TRUE(alert->tapButton("马上升级"));
    EXPECT_EQ(platform::Application::shared().openedURLs(), reply.openedOnUpgrade);
}

// The script address still raises the alert, but tapping the upgrade button opens nothing. An
// address of blanks counts as no address, just like the empty one, so no alert appears.
INSTANTIATE_TEST_SUITE_P(Replies, VersionCheckTest,
                         ::testing::Values(VersionReply{"http://tea.example.com/app.ipa",
                                                        true,
                                                        {"http://tea.example.com/app.ipa"}},
                                           VersionReply{"javascript:alert(1)", true, {}},
                                           VersionReply{"   ", false, {}}, VersionReply{"", false, {}}));

// Uses an address that would be opened on upgrade, so the empty list at the end is due to the
// button tapped and not to the address.
TEST_F(StartupTest, LaterOnTheVersionAlertOpensNothing) {
    serveAction("tabs_checkAppVersion.action",
                R"({"downloadPath":"http://tea.example.com/app.ipa","upgradeMsg":"x"})");
    start();
    settleRequests();
    ASSERT_NE(visibleAlert(), nullptr);
    ASSERT_TRUE(visibleAlert()->tapButton("下次再说"));
    EXPECT_TRUE(platform::Application::shared().openedURLs().empty());
}

// The link tab's address from the server, as the system is asked to open it.
class LinkWebTest : public StartupTest,
                    public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

// Posts the notification that stands for entering the link tab, then waits in two steps: first
// until the request has gone out, then until its reply is dealt with. Looking at the opened
// addresses after the first step alone could be too early.
TEST_P(LinkWebTest, OpensTheLinkAsAWebAddress) {
    auto tabs = plainTabs();
    tabs.push_back({"Link-Web", "2003", "官网"});
    describe(tabs, false);
    serveAction("tabs_getLinkWeb.action", Dictionary{{"link", GetParam().first}}.dump());
    start();
    settleRequests();
    platform::NotificationCenter::defaultCenter().post("EnterLinkWeb");
    ASSERT_TRUE(waitFor([&] { return requestsOf("tabs_getLinkWeb.action") == 1; }));
    settleRequests();
    // The request carries the id of the link tab. Taking the first entry is fine because the wait
    // above has already seen exactly one request.
    EXPECT_EQ(server.requestsFor("/Vornia/tabs_getLinkWeb.action")[0].queryValue("customizeTabId"), "2003");
    EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{GetParam().second});
}

INSTANTIATE_TEST_SUITE_P(Links, LinkWebTest,
                         ::testing::Values(std::pair{"http://tea.example.com/a", "http://tea.example.com/a"},
                                           std::pair{"tea.example.com/b", "http://tea.example.com/b"},
                                           std::pair{"https://tea.example.com/c",
                                                     "https://tea.example.com/c"}));

}  // namespace
}  // namespace vorn::testing
