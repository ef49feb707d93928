#include <gtest/gtest.h>

#include "Classes/Modules/Message/LongPushLayout1DetailLayout1ViewController.h"
#include "Classes/Modules/Message/LongPushLayout1ViewController.h"
#include "tests/Modules/Message/MessageListTestSupport.h"

namespace vorn::testing {
namespace {

constexpr const char* kList = "LongPushLayout1ViewController";
constexpr const char* kDetailPath = "/Vornia/tabs_getMessageCenterDetail.action";
using Detail = LongPushLayout1DetailLayout1ViewController;

class LongPushTest : public MessageListTest {
  protected:
    static VornLongPushMessageDao& table() { return VornLongPushMessageDao::sharedDao(); }

    // Taps the newest message in the list: its detail is on screen, and no reply to a request it sent
    // has been taken yet, since the main loop has not turned.
    Detail* tapNewest() {
        list_ = openList<LongPushLayout1ViewController>(kList);
        EXPECT_EQ(cellAt(*list_, 0).kind(), "LongPushLayout1Cell");
        list_->dataTableView()->dataTableView().tapCell(cellAt(*list_, 0));
        return dynamic_cast<Detail*>(topScreen());
    }
    // Opens the newest message's detail from the list.
    Detail* openNewest() {
        tapNewest();
        settle();
        return dynamic_cast<Detail*>(topScreen());
    }
    void serveDetail(const std::string& json) { server_.serve(kDetailPath, "vorniacallback(" + json + ")"); }
    static std::int64_t unreadOf(const std::string& title) {
        const std::vector<VornPushMessage> messages = table().loadAllPushMessage().value();
        for (const VornPushMessage& message : messages) {
            if (message.title == title) {
                return message.symbol;
            }
        }
        return -1;
    }

    std::shared_ptr<LongPushLayout1ViewController> list_;
};

// Keys of 6 characters or more fetch the server's text; shorter, blank or missing keys show the stored one.
TEST_F(LongPushTest, AKeyOfSixOrMoreCharactersFetchesTheServersContent) {
    struct Case {
        const char* key;
        bool fromServer;
    };
    serveDetail(R"({"title":"服务器标题","content":"<p>全文</p>","createDate":"2026-01-02 03:04:05"})");
    for (const Case& c : {Case{"", false}, Case{"12345", false}, Case{"一二三四五", false},
                          Case{"123456", true}, Case{"一二三四五六", true}}) {
        SCOPED_TRACE(c.key);
        store(table(), "本地", c.key);
        const std::size_t requestsBefore = server_.requestsFor(kDetailPath).size();
        // While the server's text is on its way, the bar stays hidden.
        Detail* detail = c.fromServer ? tapNewest() : openNewest();
        ASSERT_NE(detail, nullptr);
        if (c.fromServer) {
            EXPECT_TRUE(detail->barView().isHidden());
            waitForReplies();
            const auto requests = server_.requestsFor(kDetailPath);
            ASSERT_EQ(requests.size(), requestsBefore + 1);
            EXPECT_EQ(requests.back().queryValue("noticeId"), c.key);
            EXPECT_EQ(detail->briefLabel().text(), "服务器标题");
            EXPECT_EQ(detail->contentWebView().html(), "<p>全文</p>");
            EXPECT_EQ(detail->dateLabel().text(), "2026-01-02 03:04:05");
            EXPECT_FALSE(detail->barView().isHidden());
        } else {
            settle();
            EXPECT_EQ(server_.requestsFor(kDetailPath).size(), requestsBefore);
            EXPECT_EQ(detail->briefLabel().text(), "本地");
        }
        EXPECT_EQ(unreadOf("本地"), VornPushMessage::kRead);
        table().deletePushMessageById(table().loadAllPushMessage().value()[0].ID);
        navigation_->popViewController(false);
        settle();
    }
}

// Every stored message of the key is marked, whatever the key holds: it reaches the table only as a
// bound value.
TEST_F(LongPushTest, TheServersReplyMarksEveryMessageOfTheKeyRead) {
    serveDetail(R"({"title":"t","content":"c","createDate":"d"})");
    const std::string key = "k'); DELETE FROM tb_long_push_message_center; --";
    store(table(), "甲", key);
    store(table(), "其他", "other-key");
    store(table(), "乙", key);

    openNewest();
    waitForReplies();

    EXPECT_EQ(unreadOf("甲"), VornPushMessage::kRead);
    EXPECT_EQ(unreadOf("乙"), VornPushMessage::kRead);
    EXPECT_EQ(unreadOf("其他"), VornPushMessage::kUnread);
    EXPECT_EQ(table().loadPushMessageCount(), 3);
}

TEST_F(LongPushTest, AFailedOrEmptyReplyShowsTheNoDataPanel) {
    struct Case {
        int status;
        const char* body;
        std::int64_t symbolAfter;  // an empty reply still marks it read, a failure does not
    };
    for (const Case& c : {Case{500, "", VornPushMessage::kUnread}, Case{200, "", VornPushMessage::kRead}}) {
        SCOPED_TRACE(c.status);
        server_.serve(kDetailPath, Reply{c.status, c.body});
        store(table(), "消息", "abcdef");
        Detail* detail = openNewest();
        ASSERT_NE(detail, nullptr);
        waitForReplies();
        EXPECT_FALSE(detail->noDataView()->isHidden());
        EXPECT_TRUE(detail->barView().isHidden());
        EXPECT_EQ(unreadOf("消息"), c.symbolAfter);
        table().deletePushMessageById(table().loadAllPushMessage().value()[0].ID);
        navigation_->popViewController(false);
        settle();
    }
}

// Without a server key a message is marked read by opening it only while its type is 0; the badge
// follows.
TEST_F(LongPushTest, AMessageOfAnotherTypeWithoutAKeyStaysUnread) {
    store(table(), "类型2", "", 2);
    Detail* detail = openNewest();
    ASSERT_NE(detail, nullptr);
    advance(0.2);
    settle();
    EXPECT_EQ(unreadOf("类型2"), VornPushMessage::kUnread);
    EXPECT_EQ(badge(), 1);
    EXPECT_EQ(platform::stringForKey(list_->dataSource()[0], "Key"), " ");
}

// The long-push detail leaves the push count as the list set it, and gets no controller info.
TEST_F(LongPushTest, ClosingTheDetailKeepsThePushCount) {
    store(table(), "一");
    Detail* detail = openNewest();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->controllerInfo().empty());
    navigation_->popViewController(false);
    settle();
    EXPECT_EQ(context_->pushCount(), 1);
}

}  // namespace
}  // namespace vorn::testing
