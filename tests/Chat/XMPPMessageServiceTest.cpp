// The chat-message store on a fresh database per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Platform/Foundation/Environment.h"
#include "tests/Support/FailingRead.h"
#include "tests/Support/RefusedWrites.h"
#include "tests/Support/TempFolder.h"

namespace vorn::chat {
namespace {

using platform::Dictionary;

class XMPPMessageServiceTest : public testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        XMPPMessageService::initService();
    }
    XMPPMessageService& store() { return XMPPMessageService::sharedService(); }

    std::int64_t saveForm(const std::string& tabId, const std::string& formId) {
        const auto saved = store().saveMessage({{"type", "send"},
                                                {"messagetype", 3},
                                                {"customizetabid", tabId},
                                                {"id", formId},
                                                {"title", "未回复"}});
        return platform::integerForKey(saved.value(), "coreid");
    }
    static void receive(const Dictionary& record) {
        platform::NotificationCenter::defaultCenter().post(kDidReceiveXMPPMessage, record);
    }
    // The rows as the file holds them, oldest first: "body" (and " title" where one is written).
    static std::vector<std::string> storedRows() {
        platform::Database database(DB::databasePath());
        EXPECT_TRUE(database.open());
        std::vector<std::string> rows;
        for (const Dictionary& row :
             database.executeQueryRows("SELECT zbody, ztitle FROM ZCHATMESSAGE ORDER BY zcoreid")) {
            const std::string title = platform::stringForKey(row, "ztitle");
            rows.push_back(platform::stringForKey(row, "zbody") + (title.empty() ? "" : " " + title));
        }
        return rows;
    }
    static std::vector<std::string> bodiesOf(const Rows& records) {
        std::vector<std::string> bodies;
        for (const Dictionary& record : records) {
            bodies.push_back(platform::stringForKey(record, "body"));
        }
        return bodies;
    }
};

TEST_F(XMPPMessageServiceTest, SaveAnswersEachInsertedRowAndUpdateChecksItsKeys) {
    const auto first = store().saveMessage({{"body", "one"}, {"customizetabid", "7"}, {"tabID", "7"}});
    const auto second = store().saveMessage({{"body", " "}, {"send", true}});
    ASSERT_TRUE(first && second);
    EXPECT_LT(platform::integerForKey(*first, "coreid"), platform::integerForKey(*second, "coreid"));
    EXPECT_EQ((*first)["body"], "one");
    EXPECT_EQ((*first)["from"], "");            // text keys are always written
    EXPECT_FALSE(first->contains("isfailed"));  // others stay NULL
    EXPECT_FALSE(first->contains("tabID"));     // no column
    EXPECT_EQ((*second)["body"], "");

    const std::int64_t id = platform::integerForKey(*first, "coreid");
    const auto updated = store().updateMessage(id, {{"isfailed", true}, {"imageurl", "http://p"}});
    ASSERT_TRUE(updated);
    EXPECT_EQ(platform::integerForKey(*updated, "isfailed"), 1);
    EXPECT_EQ((*updated)["imageurl"], "http://p");
    EXPECT_FALSE(store().updateMessage(id, {{"body = 'x', zfrom", "y"}}));
    EXPECT_EQ((*store().updateMessage(id, {}))["body"], "one");

    EXPECT_TRUE(store().deleteMessage(id));
    EXPECT_TRUE(store().deleteMessage(id));  // nothing there any more: still no error
    EXPECT_EQ(store().loadMessages().size(), 1u);
}

TEST_F(XMPPMessageServiceTest, PagesTwentyFiveFormsInTensEachOnce) {
    for (int i = 0; i < 25; ++i) {
        saveForm("F", std::to_string(i));
        saveForm("other", std::to_string(i));
    }
    store().saveMessage({{"type", "receive"}, {"messagetype", 3}, {"customizetabid", "F"}, {"id", "3"}});
    EXPECT_EQ(store().loadTotalFormRecordCountByCustomizetabid("F"), 25);

    std::vector<std::string> seen;
    auto page = store().loadRecentFormMessages(10, "F");
    std::vector<std::size_t> sizes;
    while (!page.empty()) {
        sizes.push_back(page.size());
        for (const auto& form : page) {
            seen.push_back(platform::stringForKey(form, "id"));
        }
        const std::int64_t oldest = platform::integerForKey(page.front(), "coreid");
        EXPECT_LT(oldest, platform::integerForKey(page.back(), "coreid"));  // oldest first
        page = store().loadNextPageFormMessages(oldest, 10, "F");
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10, 5}));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), 25u);
}

TEST_F(XMPPMessageServiceTest, ChatPageQueriesStayInTheirModuleInstance) {
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(platform::integerForKey(
            *store().saveMessage({{"customizetabid", "A"}, {"body", std::to_string(i)}}), "coreid"));
        store().saveMessage({{"customizetabid", "B"}});
    }
    store().setCurrentTabID("A");
    const auto recent = store().loadRecentMessages(3);
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent.front()["body"], "2");
    EXPECT_EQ(recent.back()["body"], "4");
    EXPECT_EQ(store().loadLastPageMessages(ids[3], 10).front()["body"], "2");  // newest first
    EXPECT_EQ(store().loadNextPageMessages(ids[1], 2).back()["body"], "3");
    EXPECT_EQ(store().loadNextPageCount(ids[1]), 3);
    EXPECT_FALSE(store().loadMessageById(ids[0] + 1));  // belongs to B
    EXPECT_EQ((*store().loadNextOneMessage(ids[0]))["body"], "1");
    EXPECT_EQ(store().loadMessages(1, 2).size(), 2u);
}

TEST_F(XMPPMessageServiceTest, IncomingRecordsAreStoredAndAnnounced) {
    const std::int64_t form = saveForm("F", "900");
    const std::int64_t otherModule = saveForm("G", "900");
    int chatAnnouncements = 0;
    std::vector<Dictionary> replies;
    platform::NotificationObservations observations;
    observations.observe(kReceiveOneToOneChatMessage, [&](const auto& note) {
        EXPECT_FALSE(note.object.has_value());
        ++chatAnnouncements;
    });
    observations.observe(kReceiveFormMessage,
                         [&](const auto& note) { replies.push_back(*note.template objectAs<Dictionary>()); });
    auto& center = platform::NotificationCenter::defaultCenter();
    store();  // created: it now observes the incoming records

    center.post(kDidReceiveXMPPMessage, Dictionary{{"body", "no kind"}, {"customizetabid", "F"}});
    center.post(kDidReceiveXMPPMessage,
                Dictionary{{"mT", "3"}, {"mK", "900"}, {"customizetabid", "F"}, {"body", "ok"}});
    center.post(kDidReceiveXMPPMessage, Dictionary{{"mT", "3"}, {"customizetabid", "F"}});  // names no form
    center.post(kDidReceiveXMPPMessage, Dictionary{{"mT", "5"}});

    EXPECT_EQ(chatAnnouncements, 1);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0]["type"], "receive");
    EXPECT_EQ(replies[0]["id"], "900");
    EXPECT_FALSE(replies[0].contains("coreid"));
    EXPECT_EQ(store().loadMessages().size(), 6u);
    EXPECT_NE((*store().loadFormMessageById(form, "F"))["title"], "未回复");
    EXPECT_EQ((*store().loadFormMessageById(otherModule, "G"))["title"], "未回复");
    EXPECT_EQ(store().loadReceiveMessages("900", "F").size(), 1u);
}

// A write the database does not take never passes for made: with the table refusing writes, or with no
// connection at all (the store's open failed, and no new connection opens: a folder stands where SQLite
// would make the file's journal). A record received is
// announced all the same (it is held, see below), and a form is not marked answered in the file by a
// reply that is not there.
TEST_F(XMPPMessageServiceTest, WritesNotTakenAnswerSoAndReceivedRecordsAreHeld) {
    const std::int64_t form = saveForm("F", "900");
    int announcements = 0;
    platform::NotificationObservations observations;
    for (const char* name : {kReceiveOneToOneChatMessage, kReceiveFormMessage}) {
        observations.observe(name, [&announcements](const auto&) { ++announcements; });
    }
    const struct {
        const char* name;
        std::function<void()> loseWrites;
    } cases[] = {
        {"writes refused",
         [] {
             testing::refuseWritesTo(DB::databasePath(), std::string(XMPPMessageService::kTable));
         }},
        {"no connection opens",
         [this] {
             std::filesystem::create_directory(DB::databasePath() + "-journal");
             store().setDb(nullptr);
         }},
    };
    std::size_t held = 0;
    for (const auto& lost : cases) {
        SCOPED_TRACE(lost.name);
        lost.loseWrites();
        EXPECT_FALSE(store().saveMessage({{"body", "one"}, {"customizetabid", "F"}}));
        EXPECT_FALSE(store().updateMessage(form, {{"isfailed", true}}));
        EXPECT_FALSE(store().updateFormMessageStatus("900", "F"));
        EXPECT_FALSE(store().deleteMessage(form));
        auto& center = platform::NotificationCenter::defaultCenter();
        center.post(kDidReceiveXMPPMessage,
                    Dictionary{{"mT", 0}, {"body", "hello"}, {"customizetabid", "F"}});
        center.post(kDidReceiveXMPPMessage, Dictionary{{"mT", "3"}, {"mK", "900"}, {"customizetabid", "F"}});
        EXPECT_EQ(announcements, 2);
        held += 2;
        EXPECT_EQ(store().heldMessageCount(), held);
        announcements = 0;
        store().storeHeldMessagesAtTheEnd();  // still nowhere to write them: logged, and lost with the run
    }
    std::filesystem::remove(DB::databasePath() + "-journal");
    EXPECT_EQ(storedRows(), (std::vector<std::string>{" 未回复"}));
}

// A message or a form's reply received while its row cannot be written is shown: listed with the stored
// ones, in the order it came, and written at the store's next chance: the next message received or
// saved, the chat page or the form's replies read, the end of the run. Its form shows itself answered
// from the start, and is marked so in the file with the reply.
TEST_F(XMPPMessageServiceTest, ReceivedMessagesThatCannotBeStoredAreListedAndStoredAtTheNextChance) {
    const struct {
        const char* chance;
        std::function<void(XMPPMessageService&)> take;
        std::vector<std::string> stored;
    } cases[] = {
        {"the next message received",
         [](XMPPMessageService&) {
             receive({{"mT", "0"}, {"body", "c"}, {"customizetabid", "A"}});
         },
         {"a", "b", "c"}},
        {"an own message saved",
         [](XMPPMessageService& store) {
             EXPECT_TRUE(store.saveMessage({{"body", "own"}, {"customizetabid", "A"}}));
         },
         {"a", "b", "own"}},
        {"the chat page read",
         [](XMPPMessageService& store) {
             EXPECT_EQ(bodiesOf(store.loadRecentMessages(200)), (std::vector<std::string>{"a", "b"}));
         },
         {"a", "b"}},
        {"the form's replies read",
         [](XMPPMessageService& store) { EXPECT_EQ(store.loadReceiveMessages("900", "F").size(), 1u); },
         {"a", "b"}},
        {"the end of the run",
         [](XMPPMessageService& store) { store.storeHeldMessagesAtTheEnd(); },
         {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        {
            platform::Database database(DB::databasePath());
            ASSERT_TRUE(database.open() && database.executeUpdate("DELETE FROM ZCHATMESSAGE"));
        }
        const std::int64_t form = saveForm("F", "900");
        int chatAnnouncements = 0;
        std::vector<Dictionary> replies;
        platform::NotificationObservations observations;
        observations.observe(kReceiveOneToOneChatMessage, [&](const auto&) { ++chatAnnouncements; });
        observations.observe(kReceiveFormMessage, [&](const auto& note) {
            replies.push_back(*note.template objectAs<Dictionary>());
        });

        testing::refuseWritesTo(DB::databasePath(), std::string(XMPPMessageService::kTable));
        receive({{"mT", "0"}, {"body", "a"}, {"customizetabid", "A"}, {"send", true}});
        receive({{"mT", "3"}, {"mK", "900"}, {"customizetabid", "F"}, {"body", "ok"}});
        receive({{"body", "b"}, {"customizetabid", "A"}});
        EXPECT_EQ(chatAnnouncements, 2);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0]["body"], "ok");

        store().setCurrentTabID("A");
        const Rows listed = store().loadRecentMessages(200);
        EXPECT_EQ(bodiesOf(listed), (std::vector<std::string>{"a", "b"}));
        EXPECT_LT(platform::integerForKey(listed.at(0), "coreid"), 0);
        EXPECT_EQ(platform::integerForKey(listed.at(0), "send"), 1);  // as a stored row reads
        EXPECT_EQ(bodiesOf(store().loadReceiveMessages("900", "F")), (std::vector<std::string>{"ok"}));
        EXPECT_NE((*store().loadFormMessageById(form, "F"))["title"], "未回复");
        EXPECT_EQ(storedRows(), (std::vector<std::string>{" 未回复"}));

        testing::allowWritesTo(DB::databasePath(), std::string(XMPPMessageService::kTable));
        c.take(store());
        std::vector<std::string> expected{" 未回复"};
        for (const std::string& body : c.stored) {
            expected.push_back(body);
            if (body == "a") {
                expected.push_back("ok");
            }
        }
        // The form is marked answered in the file.
        const std::string answered = platform::stringForKey(*store().loadFormMessageById(form, "F"), "title");
        EXPECT_NE(answered, "未回复");
        expected.front() = answered.empty() ? "" : " " + answered;
        EXPECT_EQ(storedRows(), expected);
        EXPECT_EQ(store().heldMessageCount(), 0u);
        EXPECT_TRUE(store().storeHeldMessages());
    }
}

// Messages received while the table takes no write are kept in the data folder too: a run killed before
// its end loses none, and the next start whose table takes writes stores them (a form's reply marking its
// form answered), once.
TEST_F(XMPPMessageServiceTest, ReceivedMessagesNoTableTookAreStoredByALaterStart) {
    const std::int64_t form = saveForm("F", "900");
    testing::refuseWritesTo(DB::databasePath(), std::string(XMPPMessageService::kTable));
    receive({{"mT", "0"}, {"body", "a"}, {"customizetabid", "A"}, {"send", true}});
    receive({{"mT", "3"}, {"mK", "900"}, {"customizetabid", "F"}, {"body", "ok"}});
    EXPECT_TRUE(store().keepsHeldMessagesOnDisk());
    testing::allowWritesTo(DB::databasePath(), std::string(XMPPMessageService::kTable));

    platform::Environment::configure(bundle_.path(), data_.path());  // the run was killed
    store().setCurrentTabID("A");
    EXPECT_TRUE(store().storeHeldMessages());
    const std::string answered = platform::stringForKey(*store().loadFormMessageById(form, "F"), "title");
    EXPECT_NE(answered, "未回复");
    EXPECT_EQ(storedRows(), (std::vector<std::string>{answered.empty() ? "" : " " + answered, "a", "ok"}));
    EXPECT_EQ(platform::integerForKey(store().loadRecentMessages(200).at(0), "send"), 1);

    platform::Environment::configure(bundle_.path(), data_.path());
    EXPECT_TRUE(store().storeHeldMessages());
    EXPECT_EQ(storedRows().size(), 3u);
}

// A store whose connection could not be opened (here a folder stands where SQLite would make the file's
// journal, so no new connection opens) while the run has a database: its writes fail and a message
// received is held and shown; once a connection opens again, at the store's next use, the own message is
// saved and the held one written before it.
TEST_F(XMPPMessageServiceTest, AStoreWhoseOpenFailedOpensAgainAtItsNextUse) {
    const std::string journal = DB::databasePath() + "-journal";
    std::filesystem::create_directory(journal);
    ASSERT_EQ(store().db(), nullptr);
    receive({{"mT", "0"}, {"body", "a"}, {"customizetabid", "A"}});
    EXPECT_FALSE(store().saveMessage({{"body", "not kept"}, {"customizetabid", "A"}}));
    store().setCurrentTabID("A");
    EXPECT_EQ(bodiesOf(store().loadRecentMessages(200)), (std::vector<std::string>{"a"}));
    EXPECT_EQ(store().heldMessageCount(), 1u);

    std::filesystem::remove(journal);
    EXPECT_TRUE(store().saveMessage({{"body", "own"}, {"customizetabid", "A"}}));
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"a", "own"}));
    EXPECT_EQ(store().heldMessageCount(), 0u);
}

// The ids a list showed held messages under page, read, change and delete them while they are held and
// once they are stored.
TEST_F(XMPPMessageServiceTest, HeldMessagesArePagedReadAndDeletedByTheIdsTheListShowed) {
    const std::int64_t first = platform::integerForKey(
        *store().saveMessage({{"body", "stored"}, {"customizetabid", "A"}}), "coreid");
    testing::refuseWritesTo(DB::databasePath(), std::string(XMPPMessageService::kTable));
    for (const char* body : {"h1", "h2", "h3"}) {
        receive({{"mT", "0"}, {"body", body}, {"customizetabid", "A"}});
    }
    receive({{"mT", "0"}, {"body", "elsewhere"}, {"customizetabid", "B"}});
    store().setCurrentTabID("A");
    const Rows listed = store().loadRecentMessages(3);
    ASSERT_EQ(bodiesOf(listed), (std::vector<std::string>{"h1", "h2", "h3"}));
    const std::int64_t h1 = platform::integerForKey(listed[0], "coreid");
    const std::int64_t h2 = platform::integerForKey(listed[1], "coreid");
    const std::int64_t h3 = platform::integerForKey(listed[2], "coreid");
    EXPECT_EQ(bodiesOf(store().loadLastPageMessages(h2, 10)), (std::vector<std::string>{"h1", "stored"}));
    EXPECT_EQ(bodiesOf(store().loadNextPageMessages(first, 2)), (std::vector<std::string>{"h1", "h2"}));
    EXPECT_EQ(bodiesOf(store().loadNextPageMessages(h1, 10)), (std::vector<std::string>{"h2", "h3"}));
    EXPECT_EQ(store().loadNextPageCount(first), 3);
    EXPECT_EQ((*store().loadMessageById(h2))["body"], "h2");
    EXPECT_EQ((*store().updateMessage(h2, {{"isfailed", true}}))["isfailed"], 1);
    EXPECT_TRUE(store().deleteMessage(h3));
    EXPECT_EQ(bodiesOf(store().loadRecentMessages(10)), (std::vector<std::string>{"stored", "h1", "h2"}));

    testing::allowWritesTo(DB::databasePath(), std::string(XMPPMessageService::kTable));
    EXPECT_TRUE(store().storeHeldMessages());
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"stored", "h1", "h2", "elsewhere"}));
    EXPECT_EQ(bodiesOf(store().loadLastPageMessages(h2, 10)), (std::vector<std::string>{"h1", "stored"}));
    EXPECT_EQ(bodiesOf(store().loadNextPageMessages(h1, 10)), (std::vector<std::string>{"h2"}));
    EXPECT_EQ(store().loadNextPageCount(h1), 1);
    EXPECT_EQ(platform::integerForKey(*store().loadMessageById(h2), "isfailed"), 1);
    EXPECT_TRUE(store().deleteMessage(h1));
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"stored", "h2", "elsewhere"}));
}

// A message saved whose row cannot be read back (the read fails twice) is taken out again: the caller,
// told that it was not kept, finds nothing added; a read that fails once is tried again. A message read
// by its id tells such a read from no message.
TEST_F(XMPPMessageServiceTest, ASaveWhoseRowCannotBeReadBackAddsNothing) {
    for (const int failingReads : {2, 1}) {
        SCOPED_TRACE(failingReads);
        std::optional<Dictionary> saved;
        {
            const testing::FailingRead reads(1, failingReads);
            XMPPMessageService store;  // its own connection, opened while the reads fail
            saved = store.saveMessage({{"body", "once"}, {"customizetabid", "A"}});
        }
        if (saved) {
            const testing::FailingRead reads(1, failingReads);
            XMPPMessageService store;
            store.setCurrentTabID("A");
            EXPECT_TRUE(store.readMessageById(platform::integerForKey(*saved, "coreid")).record);
        }
        {
            const testing::FailingRead reads(1, 2);
            XMPPMessageService store;
            store.setCurrentTabID("A");
            EXPECT_FALSE(store.readMessageById(1).read);
            EXPECT_TRUE(store.readMessageById(1).read);
        }
        EXPECT_EQ(saved.has_value(), failingReads == 1);
        EXPECT_EQ(storedRows(),
                  failingReads == 1 ? std::vector<std::string>{"once"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vorn::chat
