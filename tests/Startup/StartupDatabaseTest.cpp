#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/OrderedCartLines.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Storage/Database.h"
#include "tests/Startup/StartupFixture.h"

namespace vorn::testing {
namespace {

// The start made a database the cart keeps its lines in, and a line put in it is in the file.
void expectTheCartKeepsALine() {
    VornCartItem item;
    item.recordId = "p1";
    item.title = "tea";
    item.amount = 1;
    item.price = 3.5;
    EXPECT_EQ(VornCartDao::sharedDao().saveItem(item), CartAddition::Stored);

    platform::Database file(DB::databasePath());
    ASSERT_TRUE(file.open());
    const auto rows = file.executeQueryRows("SELECT count(*) AS lines FROM tb_cart");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(platform::integerForKey(rows[0], "lines"), 1);
}

TEST_F(StartupTest, AFileWhereTheDocumentsFolderShouldBeIsSetAsideAndTheCartKeepsItsLines) {
    const std::string documents = data_.write("Documents", "a note");
    start();
    expectTheCartKeepsALine();
    const auto names = platform::FileManager::defaultManager().contentsOfDirectory(data_.path());
    const auto aside = std::find_if(names.begin(), names.end(), [](const std::string& name) {
        return name.rfind("Documents.damaged-", 0) == 0;
    });
    ASSERT_NE(aside, names.end());
    EXPECT_EQ(platform::FileManager::defaultManager().readFile(data_.file(*aside)), "a note");
}

// A pipe beside the database once held the start for good, in the first statement of its first open. The
// database goes aside with it, and what it holds comes along into the fresh one.
TEST_F(StartupTest, APipeBesideTheDatabaseHoldsNoStartAndTheCartKeepsItsLines) {
    {
        platform::Database earlier(DB::databasePath());
        ASSERT_TRUE(earlier.open());
        ASSERT_TRUE(earlier.executeUpdate("CREATE TABLE earlier (note text)"));
        ASSERT_TRUE(earlier.executeUpdate("INSERT INTO earlier (note) VALUES ('kept')"));
    }
    ASSERT_EQ(::mkfifo((DB::databasePath() + "-journal").c_str(), 0600), 0);
    start();
    expectTheCartKeepsALine();
    platform::Database file(DB::databasePath());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.executeQueryRows("SELECT note FROM earlier"),
              (std::vector<platform::Dictionary>{platform::Dictionary{{"note", "kept"}}}));
}

// An earlier run saved an order but could not take its line out of the cart: the start takes it out, and
// when it cannot either (the table still refuses), says at once that the line is still in the cart; the
// tries go on.
TEST_F(StartupTest, AnOrderedLineAnEarlierRunLeftInTheCartIsToldAtTheStartAndTakenOutLater) {
    {
        platform::Database earlier(DB::databasePath());
        ASSERT_TRUE(earlier.open());
        for (const std::string& statement : VornCartDao::tableStatements()) {
            ASSERT_TRUE(earlier.executeUpdate(statement));
        }
        ASSERT_TRUE(
            earlier.executeUpdate("INSERT INTO tb_cart (id, recordid, title) VALUES (1, 'p1', 'tea')"));
        ASSERT_TRUE(earlier.executeUpdate(
            "CREATE TRIGGER refused BEFORE DELETE ON tb_cart BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    ASSERT_TRUE(OrderedCartLines().keep({OrderedCartLine{.row = 1, .recordId = "p1", .orderedAt = 1}}));
    start();
    ASSERT_TRUE(waitFor([] { return visibleAlert() != nullptr; }));
    EXPECT_EQ(visibleAlert()->message(), "已下单的商品仍在购物车中，请勿重复下单");
    EXPECT_EQ(VornCartDao::sharedDao().itemCount(), 1);

    platform::Database file(DB::databasePath());
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.executeUpdate("DROP TRIGGER refused"));
    clock().advance(platform::WriteRetry::kFirstPause);
    EXPECT_EQ(VornCartDao::sharedDao().itemCount(), 0);
}

}  // namespace
}  // namespace vorn::testing
