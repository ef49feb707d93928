// The chat-message store on a fresh database per test.
#include <gtest/gtest.h>

#include <functional>

#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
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
// database at all (the store without a connection, as when none could be opened). An incoming record
// that is not kept is not announced, and a form is not marked answered by a reply that is not there.
TEST_F(XMPPMessageServiceTest, WritesNotTakenAnswerSoAndAreNotAnnounced) {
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
        {"no database",
         [this] {
             store().setDb(nullptr);
         }},
    };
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
        EXPECT_EQ(announcements, 0);
    }
}

}  // namespace
}  // namespace vorn::chat
