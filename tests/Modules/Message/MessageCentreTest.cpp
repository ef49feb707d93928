#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Modules/Message/Message_CenterLayout1DetailLayout1ViewController.h"
#include "Classes/Modules/Message/Message_CenterLayout1ViewController.h"
#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Platform/Storage/Database.h"
#include "tests/Modules/Message/MessageListTestSupport.h"
#include "tests/Support/FailingRead.h"
#include "tests/Support/RefusedWrites.h"

namespace vorn::testing {
namespace {

constexpr const char* kList = "Message_CenterLayout1ViewController";
using Detail = Message_CenterLayout1DetailLayout1ViewController;

class MessageCentreTest : public MessageListTest {
  protected:
    std::shared_ptr<Message_CenterLayout1ViewController> openCentre() {
        auto list = openList<Message_CenterLayout1ViewController>(kList);
        list->setTitle("消息");
        return list;
    }
    static VornMessageDao& table() { return VornMessageDao::sharedDao(); }
    // The table reads through a connection opened now, which a FailingRead standing reaches.
    static void reconnect() {
        auto database = std::make_shared<platform::Database>(DB::databasePath());
        ASSERT_TRUE(database->open());
        table().setDb(std::move(database));
    }
    // The list appears again while its reads fail `failures` times.
    static void appearWhileReadsFail(Message_CenterLayout1ViewController& list, int failures) {
        const FailingRead reads(1, failures);
        reconnect();
        list.viewWillAppear(false);
    }
};

// A read of the list that fails is made once more; when that fails too, the list says its messages cannot
// be read now, never that there are none, and keeps the rows it showed.
TEST_F(MessageCentreTest, MessagesThatCannotBeReadAreSaidSoNeverShownAsNone) {
    const auto list = openCentre();
    const platform::Label& placeholder = list->dataTableView()->noDataLabel();
    ASSERT_FALSE(placeholder.isHidden());
    const std::string none = placeholder.text();
    store(table(), "一");

    appearWhileReadsFail(*list, 2);
    EXPECT_TRUE(list->dataSource().empty());
    EXPECT_FALSE(placeholder.isHidden());
    EXPECT_EQ(placeholder.text(), kMessagesUnreadableText);

    appearWhileReadsFail(*list, 1);
    EXPECT_EQ(titles(*list), std::vector<std::string>{"一"});
    EXPECT_TRUE(placeholder.isHidden());

    appearWhileReadsFail(*list, 2);
    EXPECT_EQ(titles(*list), std::vector<std::string>{"一"});
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), kMessagesUnreadableText);

    table().deletePushMessageById(table().loadAllPushMessage().value()[0].ID);
    list->viewWillAppear(false);
    EXPECT_FALSE(placeholder.isHidden());
    EXPECT_EQ(placeholder.text(), none);
}

// A list whose store could not open its connection (as an open that failed for the moment at start
// leaves it) while the run has a database says its messages cannot be read, never that there are none,
// and shows them once the store opens again, at its next use.
TEST_F(MessageCentreTest, AListWhoseStoreCouldNotOpenShowsItsMessagesOnceTheStoreOpens) {
    store(table(), "一");
    store(table(), "二");
    const std::string journal = DB::databasePath() + "-journal";
    std::filesystem::create_directory(journal);  // no new connection opens while it stands
    table().setDb(nullptr);

    const auto list = openCentre();
    const platform::Label& placeholder = list->dataTableView()->noDataLabel();
    EXPECT_FALSE(placeholder.isHidden());
    EXPECT_EQ(placeholder.text(), kMessagesUnreadableText);

    std::filesystem::remove(journal);
    list->viewWillAppear(false);
    EXPECT_EQ(titles(*list), (std::vector<std::string>{"二", "一"}));
    EXPECT_TRUE(placeholder.isHidden());
}

TEST_F(MessageCentreTest, ListsStoredPushesNewestFirstWithTheirUnreadMarks) {
    store(table(), "一");
    const VornPushMessage second = store(table(), "二");
    store(table(), "三");
    table().updatePushMessageState(table().loadAllPushMessage().value()[1].ID, false);  // "二" read

    const auto list = openCentre();

    EXPECT_EQ(titles(*list), (std::vector<std::string>{"三", "二", "一"}));
    const Dictionary& row = list->dataSource()[1];
    EXPECT_EQ(platform::stringForKey(row, "Body"), "<b>二</b> body");
    EXPECT_EQ(platform::stringForKey(row, "Time"), *second.time);
    EXPECT_EQ(platform::stringForKey(row, "TabId"), "1003");
    EXPECT_FALSE(row.contains("Key"));
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const bool unread = index != 1;
        PushMessageCell& cell = cellAt(*list, index);
        EXPECT_EQ(cell.kind(), "Message_CenterLayout1Cell");
        EXPECT_EQ(cell.symbolImageView().isHidden(), !unread);
        EXPECT_EQ(cell.titleLabel().frame().x(),
                  unread ? PushMessageCell::kUnreadTitleX : PushMessageCell::kReadTitleX);
        // The title ends where the time begins, moved right past the mark or not.
        EXPECT_EQ(cell.titleLabel().frame().maxX(), cell.timeLabel().frame().x());
        EXPECT_EQ(cell.titleLabel().text(), titles(*list)[static_cast<std::size_t>(index)]);
    }
    EXPECT_EQ(list->dataTableView()->dataTableView().rectForRow({0, 0}).height(), 91);
    EXPECT_EQ(badge(), 1);
    EXPECT_TRUE(list->dataTableView()->noDataLabel().isHidden());
}

TEST_F(MessageCentreTest, TheBadgeIsOneWhileAnyMessageIsUnreadAndASwipeDeletesTheMessage) {
    store(table(), "旧");
    store(table(), "新");
    table().updatePushMessageState(table().loadAllPushMessage().value()[1].ID, false);  // only "新" unread
    platform::Application::shared().setApplicationIconBadgeNumber(5);

    const auto list = openCentre();
    EXPECT_EQ(badge(), 1);

    swipeDelete(*list, 0);
    EXPECT_EQ(titles(*list), std::vector<std::string>{"旧"});
    EXPECT_EQ(table().loadPushMessageCount(), 1);
    EXPECT_EQ(badge(), 0);

    swipeDelete(*list, 0);
    EXPECT_TRUE(list->dataSource().empty());
    EXPECT_EQ(badge(), 0);
    EXPECT_FALSE(list->dataTableView()->noDataLabel().isHidden());
}

TEST_F(MessageCentreTest, ATapOpensTheDetailWhichMarksTheMessageReadBeforeTheListReadsItAgain) {
    store(table(), "通知");
    const auto list = openCentre();
    list->setControllerInfo(ControllerInfo{{"TabId", "1003"}, {"Title", "消息"}});

    list->dataTableView()->dataTableView().tapCell(cellAt(*list, 0));
    settle();

    auto* detail = dynamic_cast<Detail*>(topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), "消息");
    EXPECT_EQ(platform::stringForKey(detail->controllerInfo(), "TabId"), "1003");
    EXPECT_EQ(detail->briefLabel().text(), "通知");
    EXPECT_EQ(detail->contentLabel().text(), "通知 body");
    EXPECT_EQ(detail->contentWebView().html(), "<b>通知</b> body");
    EXPECT_EQ(detail->barView().frame().y(), detail->briefLabel().frame().maxY() + Detail::kGap);
    EXPECT_EQ(detail->contentScrollView().frame().y(), detail->barView().frame().maxY() + Detail::kGap);
    EXPECT_EQ(table().loadUnReadPushMessageCount(), 0);

    EXPECT_TRUE(platform::boolForKey(list->dataSource()[0], "Symbol"));
    advance(0.2);
    settle();
    EXPECT_FALSE(platform::boolForKey(list->dataSource()[0], "Symbol"));
    EXPECT_EQ(badge(), 0);
}

TEST_F(MessageCentreTest, TheDetailDeletesOnlyAfterConfirmation) {
    store(table(), "留");
    store(table(), "删");
    const auto list = openCentre();
    list->dataTableView()->dataTableView().tapCell(cellAt(*list, 0));
    settle();
    auto* detail = dynamic_cast<Detail*>(topScreen());
    ASSERT_NE(detail, nullptr);

    detail->deleteButton().sendActions(platform::ControlEvent::TouchUpInside);
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "确定删除这条消息?");
    EXPECT_TRUE(visibleAlert()->tapButton("取消"));
    EXPECT_EQ(table().loadPushMessageCount(), 2);
    EXPECT_EQ(topScreen(), detail);

    detail->deleteButton().sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_TRUE(visibleAlert()->tapButton("确定"));
    advance(1);
    settle();
    EXPECT_EQ(topScreen(), list.get());
    EXPECT_EQ(titles(*list), std::vector<std::string>{"留"});
}

// A delete the database refuses is said to have failed, from the list and from the detail, and the
// message stays.
TEST_F(MessageCentreTest, ADeleteTheDatabaseRefusesIsSaidSoAndTheMessageStays) {
    store(table(), "留");
    const auto list = openCentre();
    refuseWritesTo(DB::databasePath(), std::string(VornMessageDao::kTable));
    swipeDelete(*list, 0);
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "删除失败");
    visibleAlert()->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(titles(*list), std::vector<std::string>{"留"});

    list->dataTableView()->dataTableView().tapCell(cellAt(*list, 0));
    settle();
    auto* detail = dynamic_cast<Detail*>(topScreen());
    ASSERT_NE(detail, nullptr);
    detail->deleteButton().sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_TRUE(visibleAlert()->tapButton("确定"));
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "删除失败");
    EXPECT_EQ(topScreen(), detail);
    EXPECT_EQ(table().loadPushMessageCount(), 1);
}

// Pushes whose rows the disk did not take are listed with the stored one; the detail marks one read and
// deletes another as stored ones, and the list writes what is left once the disk takes writes again.
TEST_F(MessageCentreTest, PushesNotYetStoredAreListedReadAndDeletedLikeStoredOnes) {
    store(table(), "旧");
    refuseWritesTo(DB::databasePath(), std::string(VornMessageDao::kTable));
    store(table(), "读");
    store(table(), "删");
    const auto list = openCentre();
    EXPECT_EQ(titles(*list), (std::vector<std::string>{"删", "读", "旧"}));

    list->dataTableView()->dataTableView().tapCell(cellAt(*list, 1));
    settle();
    ASSERT_NE(dynamic_cast<Detail*>(topScreen()), nullptr);
    EXPECT_EQ(table().loadUnReadPushMessageCount(), 2);
    navigation_->popViewController(false);
    swipeDelete(*list, 0);
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_EQ(titles(*list), (std::vector<std::string>{"读", "旧"}));

    allowWritesTo(DB::databasePath(), std::string(VornMessageDao::kTable));
    list->viewWillAppear(false);  // the list reads its rows again, and writes the held one first
    platform::Database later(DB::databasePath());
    ASSERT_TRUE(later.open());
    const auto rows = later.executeQueryRows("SELECT title, symbol FROM tb_message_center ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(platform::stringForKey(rows[1], "title"), "读");
    EXPECT_EQ(platform::integerForKey(rows[1], "symbol"), VornPushMessage::kRead);
}

// Each reload on a push is told with the table the list shows, and whether it read it, so the shell can
// say the push is on screen, or that the list cannot show it now.
TEST_F(MessageCentreTest, AnAnnouncedPushReloadsTheListUntilATabTap) {
    std::vector<const PushMessageTable*> reloaded;
    std::vector<bool> read;
    platform::NotificationObservations reloads;
    reloads.observe(screens::kPushListReloadedNotification, [&](const platform::Notification& note) {
        const auto* listed = note.objectAs<const PushMessageTable*>();
        reloaded.push_back(listed ? *listed : nullptr);
        read.push_back(note.userInfo.value(screens::kPushListReadKey, true));
    });
    const auto list = openCentre();
    store(table(), "一");
    platform::NotificationCenter::defaultCenter().post(screens::kReceivePushMessage);
    EXPECT_EQ(titles(*list), std::vector<std::string>{"一"});
    EXPECT_EQ(reloaded, std::vector<const PushMessageTable*>{&table()});

    platform::NotificationCenter::defaultCenter().post(screens::kClickTab, 1000);
    store(table(), "二");
    platform::NotificationCenter::defaultCenter().post(screens::kReceivePushMessage);
    EXPECT_EQ(titles(*list), std::vector<std::string>{"一"});
    EXPECT_EQ(reloaded.size(), 1u);

    list->viewWillAppear(false);
    EXPECT_EQ(titles(*list), (std::vector<std::string>{"二", "一"}));

    {
        const FailingRead reads(1, 2);
        reconnect();
        platform::NotificationCenter::defaultCenter().post(screens::kReceivePushMessage);
    }
    EXPECT_EQ(read, (std::vector<bool>{true, false}));
}

// While a list exists the shell only stores and announces pushes; the message centre's detail and the
// list give the prompt back when they go.
TEST_F(MessageCentreTest, TheListHoldsThePushCountAtOneWhileItLives) {
    screens::ScreenContext& context = *context_;
    store(table(), "一");
    auto list = openCentre();
    EXPECT_EQ(context.pushCount(), 1);

    list->dataTableView()->dataTableView().tapCell(cellAt(*list, 0));
    advance(1);
    context.changePushStatus(1);
    std::weak_ptr<platform::ViewController> detail = navigation_->topViewController()->weak_from_this();
    navigation_->popViewController(false);
    advance(1);
    EXPECT_TRUE(detail.expired());
    EXPECT_EQ(context.pushCount(), 0);  // the detail went
    EXPECT_EQ(context.pushStatus(), 0);

    context.changePushCount(1);
    context.changePushStatus(1);
    std::weak_ptr<platform::ViewController> closed = list;
    platform::Application::shared().setKeyWindow(nullptr);
    navigation_.reset();
    window_.reset();
    list.reset();
    ASSERT_TRUE(closed.expired());
    EXPECT_EQ(context.pushCount(), 0);
    EXPECT_EQ(context.pushStatus(), 0);
}

TEST_F(MessageCentreTest, APresentedListReachesTheBottomEdge) {
    for (const char* hide : {"", "hide"}) {
        SCOPED_TRACE(hide);
        auto list = std::make_shared<Message_CenterLayout1ViewController>();
        list->setHideTabBar(hide);
        list->view();
        const double expected = VornBaseViewController::getViewFrameHeight() -
                                VornBaseViewController::getTopMargin() -
                                (std::string(hide).empty() ? VornBaseViewController::getBottomMargin() : 0);
        EXPECT_EQ(list->dataTableView()->dataTableView().frame().height(), std::trunc(expected));
        EXPECT_EQ(expected, std::string(hide).empty() ? 460 - 44 - 49 : 460 - 44);
    }
}

}  // namespace
}  // namespace vorn::testing
