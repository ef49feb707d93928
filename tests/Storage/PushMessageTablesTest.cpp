#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Storage/Database.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Dictionary;

Dictionary payload(const std::string& key, int type = 0) {
    return Dictionary{{"tabID", "77"},
                      {"mainBody", "<b>Sale</b>"},
                      {"attachment", "http://h/a.jpg"},
                      {"mT", type},
                      {"mK", key},
                      {"aps", {{"badge", 3}, {"alert", "New offer"}}}};
}

class PushMessageTablesTest : public testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        VornMessageDao::initDao();
        VornLongPushMessageDao::initDao();
    }
    VornMessageDao& centre() { return VornMessageDao::sharedDao(); }
    // Stored unread messages keyed "1" to "<count>", in one transaction, so a test does not wait for
    // hundreds of commits.
    static void storeMessages(int count) {
        platform::Database database(DB::databasePath());
        ASSERT_TRUE(database.open());
        ASSERT_TRUE(database.executeUpdate("BEGIN"));
        for (int n = 1; n <= count; ++n) {
            ASSERT_TRUE(database.executeUpdate("INSERT INTO tb_message_center (mkey, symbol) VALUES (?, 1)",
                                               {std::to_string(n)}));
        }
        ASSERT_TRUE(database.executeUpdate("COMMIT"));
    }
    VornLongPushMessageDao& longPush() { return VornLongPushMessageDao::sharedDao(); }
};

TEST_F(PushMessageTablesTest, PayloadBecomesAnUnreadRecord) {
    const VornPushMessage received = centre().receivePushNotification(payload("k-100001", 2));
    EXPECT_EQ(received.ID, 0);
    EXPECT_EQ(received.badge, 3);
    EXPECT_EQ(received.time, platform::currentDateText());

    const auto stored = centre().loadAllPushMessage();
    ASSERT_EQ(stored.size(), 1u);
    VornPushMessage expected = received;
    expected.ID = 1;
    expected.badge = 0;  // not stored
    EXPECT_EQ(stored[0], expected);
    EXPECT_EQ(stored[0].title, "New offer");
    EXPECT_EQ(stored[0].type, 2);
}

TEST_F(PushMessageTablesTest, MissingTextsAreStoredAsOneBlank) {
    const VornPushMessage received = centre().receivePushNotification(Dictionary{{"tabID", "77"}});
    EXPECT_EQ(received.key, std::nullopt);
    EXPECT_EQ(received.type, 0);
    const VornPushMessage stored = centre().loadAllPushMessage().at(0);
    EXPECT_EQ(stored.key, " ");
    EXPECT_EQ(stored.attachment, " ");
    EXPECT_EQ(stored.title, " ");
}

TEST_F(PushMessageTablesTest, PushThatLaunchedTheApplicationKeepsItsAttachment) {
    longPush().receivePushNotificationWhenResignActive(
        Dictionary{{PushMessageTable::kLaunchOptionsRemoteNotificationKey, payload("k-1")}});
    EXPECT_EQ(longPush().loadAllPushMessage().at(0).attachment, "http://h/a.jpg");
}

TEST_F(PushMessageTablesTest, TablesKeepTheNewest500) {
    storeMessages(499);
    EXPECT_EQ(centre().savePushMessage(PushMessageTable::messageFromPayload(payload("500"))), 500);
    EXPECT_EQ(centre().loadPushMessageCount(), 500);
    EXPECT_EQ(centre().savePushMessage(PushMessageTable::messageFromPayload(payload("501"))), 500);

    const auto messages = centre().loadAllPushMessage();
    ASSERT_EQ(messages.size(), 500u);
    EXPECT_EQ(messages.front().key, "501");  // newest first
    EXPECT_EQ(messages.back().key, "2");     // the oldest went
    EXPECT_EQ(longPush().loadPushMessageCount(), 0);
}

TEST_F(PushMessageTablesTest, ATableAboveTheCapShrinksToItAtTheNextPush) {
    storeMessages(530);
    EXPECT_EQ(centre().savePushMessage(PushMessageTable::messageFromPayload(payload("531"))), 500);
    const auto messages = centre().loadAllPushMessage();
    ASSERT_EQ(messages.size(), 500u);
    EXPECT_EQ(messages.front().key, "531");
    EXPECT_EQ(messages.back().key, "32");
}

TEST_F(PushMessageTablesTest, MarkingReadAndUnreadCounts) {
    for (const char* key : {"a", "b", "c"}) {
        centre().receivePushNotification(payload(key));
    }
    EXPECT_EQ(centre().updatePushMessageState(2, false), 2);
    EXPECT_EQ(centre().updatePushMessageState(2, true), 3);
    EXPECT_EQ(centre().updatePushMessageState(1, false), 2);
    EXPECT_TRUE(centre().deletePushMessageById(1));
    EXPECT_EQ(centre().loadUnReadPushMessageCount(), 2);
    EXPECT_EQ(centre().loadPushMessageCount(), 2);

    longPush().receivePushNotification(payload("same"));
    longPush().receivePushNotification(payload("same"));
    longPush().receivePushNotification(payload("", 1));
    longPush().receivePushNotification(payload("", 0));
    EXPECT_EQ(longPush().updatePushMessageState("same", false), 2);
    EXPECT_EQ(longPush().updatePushMessageState(3, 1, false), 2);  // mtype 1 stays unread
    EXPECT_EQ(longPush().updatePushMessageState(4, 0, false), 1);
}

}  // namespace
}  // namespace vorn
