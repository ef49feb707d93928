/*
 * Exercises the statement builders, reads, writes, paging and transactions of BaseDao against a
 * real SQLite file. A small derived class creates an items table and exposes the inherited
 * runners, and the fixture builds a new instance of it once the environment is set up. Tests
 * change rows through the DAO, then read them back through it, checking the returned bool, the
 * error flag or the captured stderr where rows alone would not tell. Tests that need a different
 * database must point the environment at other folders before they construct another DAO.
 */
#include "Classes/Vornia_Foundation/Storage/BaseDao.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Storage/DamagedDatabase.h"
#include "Platform/Storage/Database.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Dictionary;

// Opens the protected statement runners to the tests.
class ItemsDao : public BaseDao {
  public:
    static constexpr std::string_view kTable = "items";
    // IF NOT EXISTS lets this run against a database that already has the table. The table has no
    // mtype column, which the update test relies on.
    ItemsDao() {
        createTable("CREATE TABLE IF NOT EXISTS %@(id integer primary key,title text,kind int,size text)",
                    kTable);
    }
    using BaseDao::countOf;
    using BaseDao::db;
    using BaseDao::executeUpdate;
    using BaseDao::inTransaction;
    using BaseDao::queryByConfition;
};

class BaseDaoTest : public testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        // Constructing the DAO already runs CREATE TABLE, so it must come after the base SetUp.
        dao_.emplace();
    }
    ItemsDao& dao() { return *dao_; }
    Rows titles() { return dao().queryByConfition("SELECT title FROM items ORDER BY id"); }
    // On an empty table the ids run from 1 to count, so row n has id n; odd rows get kind 1 and
    // even rows kind 0.
    void addItems(int count) {
        for (int n = 1; n <= count; ++n) {
            dao().insert(Dictionary{{"title", platform::format("row %d", n)}, {"kind", n % 2}},
                         ItemsDao::kTable);
        }
    }

  private:
    // Optional because the fixture object is constructed before SetUp runs, when it is too early
    // to create the table.
    std::optional<ItemsDao> dao_;
};

TEST(BaseDaoBuilders, BuildStatementTexts) {
    EXPECT_EQ(BaseDao::filterParamsCount(0), "");
    EXPECT_EQ(BaseDao::filterParamsCount(-2), "");
    EXPECT_EQ(BaseDao::filterParamsCount(1), "?");
    EXPECT_EQ(BaseDao::filterParamsCount(3), "?,?,?");
    EXPECT_EQ(BaseDao::filterColumns({}), "");
    EXPECT_EQ(BaseDao::filterColumns({"a", "b"}), "a,b");
    EXPECT_EQ(BaseDao::filterUpdateColumns({"title", "time"}), "title = ?,time = ?");
    EXPECT_EQ(BaseDao::SQL("DELETE FROM %@ WHERE %@ = ?", "t", "c"), "DELETE FROM t WHERE c = ?");

    const Dictionary values{{"a", 1}, {"b", "x"}};
    // An empty dictionary gives no result at all instead of an empty text, so the result has to be
    // tested before it is dereferenced.
    EXPECT_FALSE(BaseDao::filterColumsFromDictionary(Dictionary::object()));
    EXPECT_EQ(BaseDao::filterColumsFromDictionary(values)->text, "a,b");
    EXPECT_EQ(BaseDao::filterUpdateColumsFromDictionary(values)->text, "a = ?,b = ?");
    const auto where = BaseDao::filterUpdateWhereParmaFromDictionary(values);
    EXPECT_EQ(where->text, "a = ? AND b = ?");
    // Values are bound by position, so they must come in the same order as the columns in the
    // text: 1 for a, x for b.
    EXPECT_EQ(where->values, (SqlArguments{1, "x"}));
}

TEST_F(BaseDaoTest, DatabaseIsCreatedEmptyWithoutABundleCopy) {
    EXPECT_TRUE(platform::FileManager::defaultManager().fileExists(DB::databasePath()));
    EXPECT_TRUE(dao().queryAll("items").empty());

    // A bundle that ships no database is the usual case, not an error.
    testing::TempFolder freshData;
    platform::Environment::configure(bundle_.path(), freshData.path());
    ::testing::internal::CaptureStderr();
    // The capture encloses just this construction, so anything logged while the new database is
    // set up would show.
    ItemsDao fresh;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(fresh.queryAll("items").empty());
}

TEST_F(BaseDaoTest, DatabaseIsCopiedFromTheBundleWhenOneIsShipped) {
    testing::TempFolder shipped;
    {
        // The inner scope ends this connection before the DAO below needs the finished file.
        platform::Database prepared(shipped.file("model.sqlite"));
        ASSERT_TRUE(prepared.open());
        ASSERT_TRUE(prepared.executeUpdate("CREATE TABLE shipped (name text)"));
        ASSERT_TRUE(prepared.executeUpdate("INSERT INTO shipped VALUES ('from the bundle')"));
    }
    testing::TempFolder freshData;  // Documents holds no model.sqlite yet
    platform::Environment::configure(shipped.path(), freshData.path());
    ItemsDao fresh;
    EXPECT_EQ(fresh.queryAll("shipped"), (Rows{Dictionary{{"name", "from the bundle"}}}));
}

TEST_F(BaseDaoTest, QuotesAndNullsRoundTrip) {
    dao().insert(Dictionary{{"title", "it's O'Brien's"}, {"size", nullptr}}, "items");
    // NULL columns are left out of the row that is read: size was stored as null, kind was never
    // given, and neither key appears.
    EXPECT_EQ(dao().queryAll("items"), (Rows{Dictionary{{"id", 1}, {"title", "it's O'Brien's"}}}));
    EXPECT_TRUE(dao().remove("title", "it's O'Brien's", "items"));
    EXPECT_TRUE(dao().queryAll("items").empty());
}

TEST_F(BaseDaoTest, EmptyDictionaryRunsNothing) {
    dao().insert(Dictionary::object(), "items");
    dao().update(Dictionary::object(), "id", 1, "items");
    EXPECT_EQ(dao().countOf("SELECT count(*) FROM items"), 0);
    // A count of 0 would also follow from a malformed statement that failed; the clear error flag
    // rules that out.
    EXPECT_FALSE(dao().db()->hadError());
}

TEST_F(BaseDaoTest, UpdateWithTwoConditionsTouchesOnlyRowsMatchingBoth) {
    addItems(4);  // kinds 1, 0, 1, 0
    // Kind 1 matches rows 1 and 3, the title matches row 3 alone, so joining the conditions with
    // AND leaves id 3.
    dao().update(Dictionary{{"size", "L"}}, Dictionary{{"kind", 1}, {"title", "row 3"}}, "items");
    EXPECT_EQ(dao().queryByConfition("SELECT id FROM items WHERE size = 'L'"), (Rows{Dictionary{{"id", 3}}}));

    dao().update(Dictionary{{"size", "S"}}, "title", "row 4", 0, "items");  // only rows of mtype 0...
    EXPECT_TRUE(dao().db()->hadError());  // ...and this table has no such column
}

// Table and column names become part of the statement text and cannot be bound like values, so
// they have to be checked before the statement is built.
TEST_F(BaseDaoTest, NamesFromOutsideTheTablesColumnsAreRefused) {
    addItems(1);
    const struct {
        const char* name;
        std::function<void()> statement;
    } cases[] = {
        {"insert with a foreign key",
         [&] {
             dao().insert(Dictionary{{"title) VALUES ('x'); --", "y"}}, "items");
         }},
        {"insert into a crafted table",
         [&] {
             dao().insert(Dictionary{{"title", "y"}}, "items; DROP TABLE items");
         }},
        {"update of a foreign key",
         [&] {
             // Put into the text as it stands, this key would comment out the WHERE clause and
             // retitle the row to x.
             dao().update(Dictionary{{"title = 'x' --", "y"}}, "id", 1, "items");
         }},
        {"update where a foreign column",
         [&] {
             dao().update(Dictionary{{"title", "y"}}, "1=1 OR id", 1, "items");
         }},
        {"conditions with a foreign key",
         [&] {
             dao().update(Dictionary{{"title", "y"}}, Dictionary{{"1 OR id", 1}}, "items");
         }},
    };
    for (const auto& test : cases) {
        test.statement();
        // Comparing the whole list after each case catches an added row, a changed title and a
        // dropped table alike.
        EXPECT_EQ(titles(), (Rows{Dictionary{{"title", "row 1"}}})) << test.name;
    }
    // No row has id 5, yet a remove that matches nothing still answers true, so false here means
    // the statement was refused.
    EXPECT_FALSE(dao().remove("1=1 OR id", 5, "items"));
    EXPECT_TRUE(dao().queryAll("items WHERE 1=1; --").empty());
    EXPECT_EQ(titles().size(), 1u);
}

// A statement that fails and ends its transaction itself (as one does on a full disk; a trigger's
// RAISE(ROLLBACK) here) leaves nothing to roll back: the transaction answers false with its earlier
// statements taken back, only the statement's own error is logged, and the next transaction commits.
TEST_F(BaseDaoTest, ATransactionItsFailingStatementEndedIsNotRolledBackAgain) {
    ASSERT_TRUE(
        dao().db()->executeUpdate("CREATE TRIGGER refuse BEFORE INSERT ON items WHEN NEW.title = 'refused' "
                                  "BEGIN SELECT RAISE(ROLLBACK, 'refused'); END"));
    ::testing::internal::CaptureStderr();
    const bool done = dao().inTransaction([&] {
        // The first insert succeeds inside the transaction; the second fires the trigger, which
        // undoes both.
        return dao().executeUpdate("INSERT INTO items (title) VALUES ('taken back')") &&
               dao().executeUpdate("INSERT INTO items (title) VALUES ('refused')");
    });
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(done);
    EXPECT_TRUE(titles().empty());
    EXPECT_NE(log.find("refused"), std::string::npos) << log;
    // SQLite reports this text when ROLLBACK runs outside a transaction, so finding it would mean
    // a second rollback was tried.
    EXPECT_EQ(log.find("no transaction is active"), std::string::npos) << log;
    // This title does not fire the trigger. The commit also shows that no transaction was left
    // open, since SQLite refuses a nested BEGIN.
    EXPECT_TRUE(dao().inTransaction(
        [&] { return dao().executeUpdate("INSERT INTO items (title) VALUES ('next')"); }));
    EXPECT_EQ(titles().size(), 1u);
}

TEST_F(BaseDaoTest, RemoveAnswersWhetherTheStatementRan) {
    addItems(2);
    EXPECT_TRUE(dao().remove("id", 1, "items"));
    EXPECT_TRUE(dao().remove("id", 99, "items"));  // no row is not an error
    EXPECT_FALSE(dao().remove("id", 2, "missing_table"));
    platform::markUnusableForTheRun(DB::databasePath());  // no database this run
    // Dropping the handle after the path is marked leaves the DAO without a database: remove then
    // answers false and queries come back empty.
    dao().setDb(nullptr);
    EXPECT_FALSE(dao().remove("id", 2, "items"));
    EXPECT_TRUE(dao().queryAll("items").empty());
}

TEST_F(BaseDaoTest, PagingCountsRowsToSkip) {
    addItems(35);
    // The arguments are the rows to skip, then the most to return: skipping 20 and taking 10 gives
    // rows 21 to 30.
    const Rows byOffset = dao().queryByConfition("SELECT title FROM items ORDER BY id", 20, 10);
    ASSERT_EQ(byOffset.size(), 10u);
    EXPECT_EQ(byOffset.front()["title"], "row 21");
    EXPECT_EQ(byOffset.back()["title"], "row 30");

    const Rows page = dao().query("items", 3, 10);  // pages count from 0: rows 31 to 35
    ASSERT_EQ(page.size(), 5u);
    EXPECT_EQ(page.front()["title"], "row 31");
    // The odd numbers from 1 to 35 have kind 1, which makes 18.
    EXPECT_EQ(dao().countOf("SELECT count(*) FROM items WHERE kind = ?", {1}), 18);
}

TEST_F(BaseDaoTest, IntegersAreReadAs64Bit) {
    // This is 8589934599; cut to 32 bits it would read back as 7.
    const std::int64_t big = (std::int64_t{1} << 33) + 7;
    dao().insert(Dictionary{{"kind", big}}, "items");
    EXPECT_EQ(platform::integerForKey(dao().queryAll("items").at(0), "kind"), big);
}

}  // namespace
}  // namespace vorn
