// The object-graph store over the chat message table, next to another writer of the same table.
#include "Classes/Vornia_Foundation/Storage/ChatMessageTable.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/ObjectGraph/CoreDataManager.h"
#include "Classes/Vornia_Foundation/Storage/ObjectGraph/CoreDataRootService.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Strings.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using Comparison = FetchCondition::Comparison;

// The service takes the entity by this name, while the SQL in these tests reaches the same records
// as table ZCHATMESSAGE, whose columns carry a z before the attribute's name: coreid is stored in
// zcoreid.
constexpr std::string_view kEntity = "ChatMessage";

// Each test drives the shared service and checks or disturbs it through a second, raw connection
// to the same database file, so what it counts has really reached the table and is not just held
// by the service.
class ObjectGraphTest : public testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        // The table is made here, ahead of a test's first service call, because some tests insert
        // rows or alter the table before the service has touched it.
        other_ = std::make_unique<platform::Database>(DB::databasePath());
        other_->open();
        other_->executeUpdate(platform::format(ChatMessageTable::kCreateStatement, ChatMessageTable::kName));
    }

    static CoreDataRootService& service() { return CoreDataRootService::sharedService(); }

    // Another writer of the table, as the chat store is.
    void insertElsewhere(std::int64_t coreId, const std::string& body) {
        // A failed assertion leaves only this helper: the test records the failure and goes on
        // without the row.
        ASSERT_TRUE(
            other_->executeUpdate("INSERT INTO ZCHATMESSAGE (zcoreid, zbody) VALUES (?, ?)", {coreId, body}));
    }
    std::int64_t rowCount() {
        auto rows = other_->executeQuery("SELECT count(*) FROM ZCHATMESSAGE");
        // The row is keyed by the text of the selected expression. The -1 for a missing row cannot
        // be mistaken for a count.
        return rows.next() ? platform::integerForKey(rows.rowDictionary(), "count(*)") : -1;
    }

    std::unique_ptr<platform::Database> other_;  // on each test's own data folder
};

TEST_F(ObjectGraphTest, NewRecordsTakeTheLargestIdPlusOneWhoeverWroteIt) {
    auto first = service().addModel({{"body", "first"}}, kEntity);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["coreid"], 1);
    // The largest id is not the last one written: 41 goes in before 7, so the next id must come
    // from the maximum, 41 + 1 = 42, and not from the newest row or from the service's own last
    // id, 1.
    insertElsewhere(41, "from the chat store");
    insertElsewhere(7, "older, written later");

    // The coreid of 3 passed in is overridden: a new record gets its id from the table, whatever
    // the caller supplies.
    const auto next = service().addModel({{"body", "next"}, {"coreid", 3}}, kEntity);
    ASSERT_TRUE(next);
    EXPECT_EQ((*next)["coreid"], 42);
    EXPECT_EQ((*next)["body"], "next");
    EXPECT_EQ(rowCount(), 4);

    // The second removal finds no record and answers false. With 42 gone the largest id is 41
    // again, so the next record reuses 42: an id is not unique over time once its record is
    // removed.
    EXPECT_TRUE(service().removeModel({{"coreid", 42}}, kEntity));
    EXPECT_FALSE(service().removeModel({{"coreid", 42}}, kEntity));
    EXPECT_EQ((*service().addModel({{"body", "again"}}, kEntity))["coreid"], 42);
}

TEST_F(ObjectGraphTest, ConditionsAreBoundAndNameOnlyTheTablesColumns) {
    insertElsewhere(1, "tea");
    insertElsewhere(2, "x' OR '1'='1");
    // Pasted into the SQL text, this value would make the condition true for both rows. Bound as a
    // parameter it is compared as plain text and matches the second row alone.
    const auto matching =
        service().queryByCondition({{"body", Comparison::Equal, "x' OR '1'='1"}}, kEntity, true);
    ASSERT_TRUE(matching);
    ASSERT_EQ(matching->size(), 1u);
    EXPECT_EQ((*matching)[0]["coreid"], 2);

    ::testing::internal::CaptureStderr();
    // Column names cannot be bound, so a name that is no attribute of the entity refuses the whole
    // query before it can change anything. The two rows counted afterwards show that the table
    // still stands.
    EXPECT_FALSE(service().queryByCondition(
        {{"body = body; DROP TABLE ZCHATMESSAGE; --", Comparison::Equal, 1}}, kEntity, true));
    EXPECT_FALSE(service().allModels(kEntity, "zbody) --", true));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ChatMessage has no attribute body = body"), std::string::npos);
    EXPECT_EQ(rowCount(), 2);

    // With false as the last argument the record with coreid 2 comes before the one with 1.
    const auto newestFirst = service().queryByCondition({{"coreid", Comparison::Greater, 0}}, kEntity, false);
    ASSERT_TRUE(newestFirst);
    EXPECT_EQ((*newestFirst)[0]["body"], "x' OR '1'='1");
    // A query that matches nothing answers none, not an empty list, so callers cannot tell it from
    // a refused query by the result alone.
    EXPECT_FALSE(service().queryByCondition({{"body", Comparison::Like, "coffee%"}}, kEntity, true));
}

TEST_F(ObjectGraphTest, RecordKeysMapToTheTablesOwnColumns) {
    // A column the table gains is an attribute from the next opening on.
    ASSERT_TRUE(other_->executeUpdate("ALTER TABLE ZCHATMESSAGE ADD COLUMN zmood text"));
    // A key may be the bare attribute name or the setter's spelling: "setTitle:" lands in title. A
    // key without a column is dropped and does not fail the record.
    const auto added = service().addModel(
        {{"body", "hello"}, {"setTitle:", "greeting"}, {"mood", "glad"}, {"tabID", "41"}, {"z_pk", 9}},
        kEntity);
    ASSERT_TRUE(added);
    EXPECT_EQ((*added)["title"], "greeting");
    EXPECT_EQ((*added)["mood"], "glad");
    EXPECT_FALSE(added->contains("tabID"));  // no such column: skipped

    // The record is found by its coreid and only the keys passed are changed, so the title
    // survives. An id without a record answers none and adds nothing, as the count of 1 at the end
    // confirms.
    const auto changed = service().updateModel({{"coreid", (*added)["coreid"]}, {"body", "bye"}}, kEntity);
    ASSERT_TRUE(changed);
    EXPECT_EQ((*changed)["body"], "bye");
    EXPECT_EQ((*changed)["title"], "greeting");
    EXPECT_FALSE(service().updateModel({{"coreid", 99}, {"body", "nobody"}}, kEntity));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(service().updateModel({{"body", "whose?"}}, kEntity));
    EXPECT_FALSE(service().addModel({{"body", "where?"}}, ""));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("need coreId"), std::string::npos);
    EXPECT_NE(log.find("model can not be null"), std::string::npos);
    EXPECT_EQ(service().dataController()->countForModel(kEntity), 1);
}

TEST_F(ObjectGraphTest, ManagerCachesOneStackPerNameUntilTheStoreIsReplaced) {
    auto& manager = CoreDataManager::defaultManager();
    const auto cached = service().dataController();
    EXPECT_EQ(manager.fetchCDController("model"), cached);
    // The notification makes the service give up its cached stack, so code that kept the earlier
    // controller is no longer using the one the service answers.
    platform::NotificationCenter::defaultCenter().post(kDatabaseUpdatedNotification);
    EXPECT_NE(service().dataController(), cached);
    manager.releaseCDController("model");
    EXPECT_NE(manager.fetchCDController("model"), service().dataController());

    // A store of another name is a file of its own; a model the application does not ship opens nothing.
    CoreDataController elsewhere("model", "archive");
    EXPECT_TRUE(elsewhere.persistentStoreCoordinator());
    EXPECT_TRUE(platform::FileManager::defaultManager().fileExists(
        platform::appendingPathComponent(CoreDataRootService::documentPath(), "archive.sqlite")));
    ::testing::internal::CaptureStderr();
    CoreDataController unknown("other", "other");
    EXPECT_FALSE(unknown.persistentStoreCoordinator());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Unresolved error"), std::string::npos);
}

TEST_F(ObjectGraphTest, RelationOperationsFindOrAddTheirRecords) {
    auto& relations = CoreDataService::sharedService();
    const auto many = relations.add({{"body", "reply"}}, kEntity, {{"body", "question"}}, kEntity);
    ASSERT_TRUE(many);
    EXPECT_EQ((*many)["coreid"], 2);  // the "one" record came first
    // The first record is found by its coreid and the second is added, so only one id is used: 2 +
    // 1 = 3.
    const auto pair = relations.addPair({{"coreid", 1}}, kEntity, {{"body", "third"}}, kEntity);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first["body"], "question");
    EXPECT_EQ(pair->second["coreid"], 3);

    // Both records must exist before anything is removed. Record 2 is still there for the update
    // that follows.
    EXPECT_FALSE(relations.remove({{"coreid", 2}}, kEntity, {{"coreid", 9}}, kEntity));  // no such "one"
    EXPECT_EQ(
        (*relations.update({{"coreid", 2}, {"body", "answer"}}, kEntity, {{"coreid", 1}}, kEntity))["body"],
        "answer");
    // A removal takes one row, not both of those it names: three records become two.
    EXPECT_TRUE(relations.remove({{"coreid", 2}}, kEntity, {{"coreid", 1}}, kEntity));
    EXPECT_EQ(rowCount(), 2);
}

}  // namespace
}  // namespace vorn
