/*
 * Tests two tables of push messages, from the payload that arrives to the row another connection
 * reads back. Set-up prepares both tables before a test uses their shared accessors. The first
 * tests follow ordinary pushes through storing, the cap of 500 rows, read marks and deletion. The
 * later ones make writes or reads fail: a push that cannot be written is held by its accessor
 * under a negative id, appears in lists and counts like a stored one, and reaches the table in
 * order of arrival once writes are allowed again.
 */
#include <functional>
#include <utility>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Storage/Database.h"
#include "tests/Support/FailingRead.h"
#include "tests/Support/RefusedWrites.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Dictionary;

// The tests rely on how these keys are mapped: mK becomes the message's key, mT its type, and the
// alert and badge inside aps its title and badge. Only the key and type vary, so a row can be told
// by its key.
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
        // The base set-up has to come first, since it gives the test the data folder in which
        // these tables are made.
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
            // These rows bypass the accessor, so its cap does not trim them and a test can begin
            // with more than 500. A symbol of 1 means unread.
            ASSERT_TRUE(database.executeUpdate("INSERT INTO tb_message_center (mkey, symbol) VALUES (?, 1)",
                                               {std::to_string(n)}));
        }
        ASSERT_TRUE(database.executeUpdate("COMMIT"));
    }
    VornLongPushMessageDao& longPush() { return VornLongPushMessageDao::sharedDao(); }
    // The rows of a table as another connection (a later run) reads them, oldest first: key and read flag.
    static std::vector<std::string> storedRows(std::string_view table) {
        // A connection of its own sees committed rows only, so messages an accessor merely holds
        // in memory do not show up here.
        platform::Database database(DB::databasePath());
        EXPECT_TRUE(database.open());
        std::vector<std::string> rows;
        for (const Dictionary& row :
             database.executeQueryRows(platform::format("SELECT mkey, symbol FROM %@ ORDER BY id", table))) {
            rows.push_back(platform::stringForKey(row, "mkey") +
                           (platform::integerForKey(row, "symbol") == 1 ? " unread" : " read"));
        }
        return rows;
    }
    static std::vector<std::string> keysOf(const std::vector<VornPushMessage>& messages) {
        std::vector<std::string> keys;
        for (const VornPushMessage& message : messages) {
            // A missing key gets its own text, so it cannot pass for a key stored as a blank.
            keys.push_back(message.key.value_or("(none)"));
        }
        return keys;
    }
};

TEST_F(PushMessageTablesTest, PayloadBecomesAnUnreadRecord) {
    const VornPushMessage received = centre().receivePushNotification(payload("k-100001", 2));
    // The record handed back does not carry its row's id; that is known only from a list loaded
    // afterwards.
    EXPECT_EQ(received.ID, 0);
    EXPECT_EQ(received.badge, 3);
    EXPECT_EQ(received.time, platform::currentDateText());

    const auto stored = centre().loadAllPushMessage().value();
    ASSERT_EQ(stored.size(), 1u);
    // The stored record must equal the received one in everything but the two fields set here, so
    // a field lost on the way to the table fails the comparison.
    VornPushMessage expected = received;
    expected.ID = 1;
    expected.badge = 0;  // not stored
    EXPECT_EQ(stored[0], expected);
    EXPECT_EQ(stored[0].title, "New offer");
    EXPECT_EQ(stored[0].type, 2);
}

TEST_F(PushMessageTablesTest, MissingTextsAreStoredAsOneBlank) {
    const VornPushMessage received = centre().receivePushNotification(Dictionary{{"tabID", "77"}});
    // The record in memory keeps the key absent, while the row reads back as a blank: the same
    // push looks different before and after storing.
    EXPECT_EQ(received.key, std::nullopt);
    EXPECT_EQ(received.type, 0);
    const VornPushMessage stored = centre().loadAllPushMessage().value().at(0);
    EXPECT_EQ(stored.key, " ");
    EXPECT_EQ(stored.attachment, " ");
    EXPECT_EQ(stored.title, " ");
}

TEST_F(PushMessageTablesTest, PushThatLaunchedTheApplicationKeepsItsAttachment) {
    // Launch options carry the payload one level down, under the remote notification key, and it
    // has to be unwrapped before its fields can be read.
    longPush().receivePushNotificationWhenResignActive(
        Dictionary{{PushMessageTable::kLaunchOptionsRemoteNotificationKey, payload("k-1")}});
    EXPECT_EQ(longPush().loadAllPushMessage().value().at(0).attachment, "http://h/a.jpg");
}

TEST_F(PushMessageTablesTest, TablesKeepTheNewest500) {
    // The 500th message just fits and nothing is dropped. The 501st pushes out key "1", which
    // leaves "2" to "501". The save answers the number of messages left after that trimming.
    storeMessages(499);
    EXPECT_EQ(centre().savePushMessage(PushMessageTable::messageFromPayload(payload("500"))), 500);
    EXPECT_EQ(centre().loadPushMessageCount(), 500);
    EXPECT_EQ(centre().savePushMessage(PushMessageTable::messageFromPayload(payload("501"))), 500);

    const auto messages = centre().loadAllPushMessage().value();
    ASSERT_EQ(messages.size(), 500u);
    EXPECT_EQ(messages.front().key, "501");  // newest first
    EXPECT_EQ(messages.back().key, "2");     // the oldest went
    EXPECT_EQ(longPush().loadPushMessageCount(), 0);
}

TEST_F(PushMessageTablesTest, ATableAboveTheCapShrinksToItAtTheNextPush) {
    // One push removes as many rows as the cap requires, not just one: 530 + 1 = 531 rows, so the
    // 31 oldest go and "32" is the oldest left.
    storeMessages(530);
    EXPECT_EQ(centre().savePushMessage(PushMessageTable::messageFromPayload(payload("531"))), 500);
    const auto messages = centre().loadAllPushMessage().value();
    ASSERT_EQ(messages.size(), 500u);
    EXPECT_EQ(messages.front().key, "531");
    EXPECT_EQ(messages.back().key, "32");
}

TEST_F(PushMessageTablesTest, MarkingReadAndUnreadCounts) {
    for (const char* key : {"a", "b", "c"}) {
        centre().receivePushNotification(payload(key));
    }
    // The answer is the number of messages still unread, not of those changed. Of three unread,
    // marking 2 read leaves 2, undoing it gives 3, and marking 1 read gives 2 again. Deleting
    // message 1, already read, lowers the total but not the unread count.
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
    // A key marks each row that has it: four are unread, both "same" rows change, and 2 remain.
    EXPECT_EQ(longPush().updatePushMessageState("same", false), 2);
    EXPECT_EQ(longPush().updatePushMessageState(3, 1, false), 2);  // mtype 1 stays unread
    // The given type matches row 4, so it is marked read and only row 3 is left unread.
    EXPECT_EQ(longPush().updatePushMessageState(4, 0, false), 1);
}

// A push whose row cannot be written is listed all the same, and written with those held before it, in
// the order they came, at the table's next chance: the next push, the list opening, a change of a
// message, the end of the run.
TEST_F(PushMessageTablesTest, PushesThatCannotBeStoredAreListedAndStoredAtTheNextChance) {
    const std::string table(VornMessageDao::kTable);
    const struct {
        const char* chance;
        std::function<void(VornMessageDao&)> take;
        std::vector<std::string> stored;
    } cases[] = {
        {"the next push",
         [](VornMessageDao& centre) { centre.receivePushNotification(payload("c")); },
         {"a unread", "b unread", "c unread"}},
        {"the list opening",
         [](VornMessageDao& centre) {
             // The list runs newest first although the rows are written oldest first.
             EXPECT_EQ(keysOf(centre.loadAllPushMessage().value()), (std::vector<std::string>{"b", "a"}));
         },
         {"a unread", "b unread"}},
        {"a message marked read",
         [](VornMessageDao& centre) {
             // Loading the list to get an id already stores the held messages, as in the case
             // above. Its first entry is b, the newest, so a is the one message left unread.
             EXPECT_EQ(centre.updatePushMessageState(centre.loadAllPushMessage().value()[0].ID, false), 1);
         },
         {"a unread", "b read"}},
        {"the end of the run",
         [](VornMessageDao& centre) { centre.storeHeldMessagesAtTheEnd(); },
         {"a unread", "b unread"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        {
            // The cases share one accessor and one table, so each begins by emptying the table.
            // The inner scope closes this connection before writes are refused.
            platform::Database database(DB::databasePath());
            ASSERT_TRUE(database.open() && database.executeUpdate("DELETE FROM tb_message_center"));
        }
        testing::refuseWritesTo(DB::databasePath(), table);
        EXPECT_EQ(centre().receivePushNotification(payload("a")).key, "a");
        // The count includes held messages: a and b are both waiting, and neither has a row.
        EXPECT_EQ(centre().savePushMessage(PushMessageTable::messageFromPayload(payload("b"))), 2);

        const auto listed = centre().loadAllPushMessage().value();
        EXPECT_EQ(keysOf(listed), (std::vector<std::string>{"b", "a"}));
        // Negative ids keep held messages apart from stored rows, and each held message needs its
        // own so that it can be marked or deleted.
        EXPECT_LT(listed.at(0).ID, 0);
        EXPECT_NE(listed.at(0).ID, listed.at(1).ID);
        EXPECT_EQ(centre().loadPushMessageCount(), 2);
        EXPECT_TRUE(storedRows(table).empty());

        // Writes must be allowed before the chance is taken, or the messages would simply stay
        // held.
        testing::allowWritesTo(DB::databasePath(), table);
        c.take(centre());
        EXPECT_EQ(storedRows(table), c.stored);
        // True here means nothing is left waiting. The count then equals the number of rows, so no
        // message is counted both as held and as stored.
        EXPECT_TRUE(centre().storeHeldMessages());
        EXPECT_EQ(centre().loadPushMessageCount(), static_cast<std::int64_t>(c.stored.size()));
    }
}

// The list and the counts read the table once more when a read fails; failing again, they answer none,
// which a list tells from a table without messages.
TEST_F(PushMessageTablesTest, AListOrCountThatCannotBeReadIsNoneNeverEmpty) {
    // This single unread message is stored before any read fails, so 1 is the right answer for the
    // list and for both counts.
    centre().receivePushNotification(payload("a"));
    using Read = std::function<std::optional<std::int64_t>(VornMessageDao&)>;
    const std::pair<const char*, Read> reads[] = {
        {"the list",
         [](VornMessageDao& table) -> std::optional<std::int64_t> {
             const auto listed = table.loadAllPushMessage();
             return listed ? std::optional(static_cast<std::int64_t>(listed->size())) : std::nullopt;
         }},
        {"the count",
         [](VornMessageDao& table) {
             return table.loadPushMessageCount();
         }},
        {"the unread count",
         [](VornMessageDao& table) {
             return table.loadUnReadPushMessageCount();
         }},
    };
    for (const auto& [name, read] : reads) {
        for (const int failures : {1, 2}) {
            SCOPED_TRACE(platform::format("%@, %d failed reads", name, failures));
            // Declared before the accessor, so the failures are in force when that opens its
            // connection and end only after it is gone. With one failure the second try answers 1;
            // with two, that try fails as well and the answer is none.
            const testing::FailingRead failing(1, failures);
            VornMessageDao table;  // its own connection, opened while reads fail
            EXPECT_EQ(read(table), failures == 1 ? std::optional<std::int64_t>(1) : std::nullopt);
        }
    }
}

// A held message is read, marked and deleted as a stored one is, and the id the list showed it under
// still reaches it once it is stored.
TEST_F(PushMessageTablesTest, HeldMessagesAreMarkedAndDeletedByTheIdsTheListShowed) {
    const std::string table(VornLongPushMessageDao::kTable);
    testing::refuseWritesTo(DB::databasePath(), table);
    // The two "same" messages test marking by key, and the types 0 and 1 test marking by id and
    // type. As the list is newest first, index 0 is "gone", 1 the later "same", 2 "zero" and 3
    // "one".
    for (const auto& [key, type] :
         {std::pair{"same", 0}, {"one", 1}, {"zero", 0}, {"same", 0}, {"gone", 0}}) {
        longPush().receivePushNotification(payload(key, type));
    }
    const auto listed = longPush().loadAllPushMessage().value();
    ASSERT_EQ(keysOf(listed), (std::vector<std::string>{"gone", "same", "zero", "one", "same"}));
    // Five are unread. Marking the key takes both "same" messages and leaves 3, the type 1 message
    // does not change, and "zero" brings it to 2: "one" and "gone".
    EXPECT_EQ(longPush().updatePushMessageState("same", false), 3);
    EXPECT_EQ(longPush().updatePushMessageState(listed[3].ID, 1, false), 3);  // mtype 1 stays unread
    EXPECT_EQ(longPush().updatePushMessageState(listed[2].ID, 0, false), 2);
    EXPECT_TRUE(longPush().deletePushMessageById(listed[0].ID));
    EXPECT_EQ(keysOf(longPush().loadAllPushMessage().value()),
              (std::vector<std::string>{"same", "zero", "one", "same"}));

    testing::allowWritesTo(DB::databasePath(), table);
    longPush().storeHeldMessagesAtTheEnd();
    // The read marks set while the messages were held are written with their rows, and the deleted
    // message gets no row.
    EXPECT_EQ(storedRows(table),
              (std::vector<std::string>{"same read", "one unread", "zero read", "same read"}));
    // These ids are the negative ones from the list loaded before storing. Making "zero" unread
    // again gives 2 together with "one", and listed[1] removes the later "same", the last row.
    EXPECT_EQ(longPush().updatePushMessageState(listed[2].ID, 0, true), 2);
    EXPECT_TRUE(longPush().deletePushMessageById(listed[1].ID));
    EXPECT_EQ(storedRows(table), (std::vector<std::string>{"same read", "one unread", "zero unread"}));
    EXPECT_FALSE(longPush().deletePushMessageById(listed[0].ID));  // deleted while held
}

}  // namespace
}  // namespace vorn
