#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornCollectInfoDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLotteryDao.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Storage/Database.h"
#include "tests/Support/FailingRead.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Dictionary;
using namespace std::chrono_literals;

class ShopTablesTest : public testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        openLocalTables();
    }
    static VornCartItem cartItem(const char* product, OptionalText color, OptionalText size) {
        VornCartItem item;
        item.recordId = product;
        item.title = "Tea";
        item.amount = 1;
        item.price = 9.5;
        item.color = std::move(color);
        item.size = std::move(size);
        return item;
    }
};

TEST_F(ShopTablesTest, TablesAreCreatedInStartUpOrder) {
    platform::Database database(DB::databasePath());
    ASSERT_TRUE(database.open());
    platform::ResultSet tables =
        database.executeQuery("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    std::vector<std::string> names;
    while (tables.next()) {
        names.push_back(platform::stringForKey(tables.rowDictionary(), "name"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"tb_message_center", "tb_cachedData", "tb_cachedDataSizes",
                                               "tb_cachedDataTotals", "tb_store_Data", "tb_lottery_Data",
                                               "tb_cart", "tb_long_push_message_center"}));
}

TEST_F(ShopTablesTest, CartLinesAreDeduplicatedByProductColourAndSize) {
    const struct {
        const char* name;
        VornCartItem item;
        bool stored;
    } steps[] = {
        {"first red M", cartItem("p1", "red", "M"), true},
        {"same red M", cartItem("p1", "red", "M"), false},
        {"blue M", cartItem("p1", "blue", "M"), true},
        {"red L", cartItem("p1", "red", "L"), true},
        {"size only, matches red M", cartItem("p1", std::nullopt, "M"), false},
        {"colour only, matches blue M", cartItem("p1", "blue", "   "), false},
        {"colour only, no green line", cartItem("p1", "green", std::nullopt), true},
        {"neither matches any line", cartItem("p1", std::nullopt, std::nullopt), false},
        {"case counts", cartItem("p1", "Red", "M"), true},
        {"other product", cartItem("p2", std::nullopt, std::nullopt), true},
        {"other product again", cartItem("p2", "red", "M"), true},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(VornCartDao::sharedDao().saveItem(step.item) == CartAddition::Stored, step.stored)
            << step.name;
    }
    const auto items = VornCartDao::sharedDao().loadAllItems().value();
    ASSERT_EQ(items.size(), 7u);
    VornCartItem expected = cartItem("p1", "red", "M");
    expected.ID = 1;
    EXPECT_EQ(items[0], expected);
    EXPECT_EQ(items[5].color, std::nullopt);  // a missing field stays missing
}

TEST_F(ShopTablesTest, CartUpdatesAndDeletes) {
    auto& cart = VornCartDao::sharedDao();
    cart.saveItem(cartItem("p1", "red", "M"));
    cart.saveItem(cartItem("p1", "blue", "M"));
    cart.saveItem(cartItem("p2", "red", "M"));
    cart.updatePriceByID("p1", 12.25);
    cart.updateItemAmountById(3, 7);
    EXPECT_TRUE(cart.deleteItemById(2));

    const auto items = cart.loadAllItems().value();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_DOUBLE_EQ(items[0].price, 12.25);
    EXPECT_DOUBLE_EQ(items[1].price, 9.5);
    EXPECT_EQ(items[1].amount, 7);
    EXPECT_EQ(items[1].toDictionary(), (Dictionary{{"id", "p2"}, {"productName", "Tea"}}));
    EXPECT_TRUE(cart.clearAllItems()->empty());
}

// A screenful of lines, the count and the sum, read without the whole cart: the sum rounds each price to
// the cent before multiplying, as the mall counts; a price past what a cent count holds leaves no sum, and
// one below zero (not for sale) adds nothing.
TEST_F(ShopTablesTest, CartLinesAreReadAScreenfulAtATimeAndSummedInCents) {
    auto& cart = VornCartDao::sharedDao();
    const struct {
        const char* product;
        double price;
        std::int64_t amount;
    } lines[] = {{"p1", 0.125, 3}, {"p2", 19.994, 2}, {"p3", -0.125, 1}, {"p4", 1e300, 5}, {"p5", 7, 4}};
    for (const auto& line : lines) {
        VornCartItem item = cartItem(line.product, std::nullopt, std::nullopt);
        item.price = line.price;
        item.amount = line.amount;
        ASSERT_EQ(cart.saveItem(item), CartAddition::Stored);
    }
    EXPECT_EQ(cart.itemCount(), 5);
    // p4's price cannot be counted in cents: the cart has no total rather than one where p4 is free.
    EXPECT_EQ(cart.totalCents()->cents, std::nullopt);

    struct Window {
        std::int64_t first;
        std::int64_t count;
        std::vector<std::string> products;
    };
    const Window windows[] = {
        {0, 2, {"p1", "p2"}}, {3, 10, {"p4", "p5"}}, {5, 3, {}}, {-1, 1, {"p1"}}, {1, 0, {}}};
    for (const Window& window : windows) {
        std::vector<std::string> products;
        const std::vector<VornCartItem> items = cart.loadItems(window.first, window.count).value();
        for (const VornCartItem& item : items) {
            products.push_back(item.recordId.value_or(""));
        }
        EXPECT_EQ(products, window.products) << window.first << "+" << window.count;
    }
    // Without p4: p3, below zero, is not for sale and counts nothing.
    ASSERT_TRUE(cart.deleteItemById(cart.loadItems(3, 1)->front().ID));
    EXPECT_EQ(cart.totalCents()->cents, 13 * 3 + 1999 * 2 + 700 * 4);
    EXPECT_TRUE(cart.clearAllItems()->empty());
    EXPECT_EQ(cart.itemCount(), 0);
    EXPECT_EQ(cart.totalCents()->cents, 0);

    // A line the shop gave no price keeps none (NULL in the table), is never read back as free, and counts
    // in no total; so does a price the server's check took away.
    VornCartItem unpriced = cartItem("p7", std::nullopt, std::nullopt);
    unpriced.price = std::numeric_limits<double>::quiet_NaN();
    ASSERT_EQ(cart.saveItem(unpriced), CartAddition::Stored);
    ASSERT_EQ(cart.saveItem(cartItem("p8", std::nullopt, std::nullopt)), CartAddition::Stored);
    EXPECT_TRUE(std::isnan(cart.loadAllItems()->front().price));
    EXPECT_EQ(cart.totalCents()->cents, 950);
    cart.updatePriceByID("p8", std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(cart.loadAllItems()->back().price));
    EXPECT_EQ(cart.totalCents()->cents, 0);
    cart.clearAllItems();

    // A line whose cents pass what 64 bits hold leaves the cart without a total, never a wrapped one.
    VornCartItem huge = cartItem("p6", std::nullopt, std::nullopt);
    huge.price = 2'000'000'000;
    huge.amount = 2'000'000'000;
    ASSERT_EQ(cart.saveItem(huge), CartAddition::Stored);
    EXPECT_EQ(cart.totalCents()->cents, std::nullopt);
}

TEST_F(ShopTablesTest, FavouritesAreKeptPerMemberAndType) {
    auto& favourites = VornStoreDao::sharedDao();
    VornSessionCenter::defaultCenter().setLogin("ann", "12", "pw", true);
    const Dictionary topic{{"id", 7}, {"title", "topic"}};
    const Dictionary product{{"id", "7"}, {"productName", "tea"}};
    favourites.addStoreInfo(topic, VornStoreDao::kForumTopic);
    favourites.addStoreInfo(product, VornStoreDao::kProduct);
    favourites.addStoreInfo(Dictionary{{"id", 8}, {"productName", "cup"}}, VornStoreDao::kProduct);

    EXPECT_TRUE(favourites.isExistStoreInfo(topic, VornStoreDao::kForumTopic).value());
    EXPECT_FALSE(favourites.isExistStoreInfo(topic, VornStoreDao::kInformation).value());
    favourites.deleteStoreInfo(product, VornStoreDao::kProduct);
    EXPECT_TRUE(favourites.isExistStoreInfo(topic, VornStoreDao::kForumTopic).value());
    EXPECT_FALSE(favourites.isExistStoreInfo(product, VornStoreDao::kProduct).value());

    favourites.addStoreInfo(product, VornStoreDao::kProduct);
    const auto products = favourites.loadStoreListForType(VornStoreDao::kProduct).value();
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0], product);  // newest first
    EXPECT_EQ(favourites.loadStoreListForType(VornStoreDao::kForumTopic).value(),
              (std::vector<Dictionary>{topic}));
    EXPECT_EQ(favourites.getStoreInfoCountForType(VornStoreDao::kProduct), 2);

    VornSessionCenter::defaultCenter().setLogin("ann", std::nullopt, false);
    EXPECT_TRUE(favourites.loadStoreList().value().empty());
    EXPECT_FALSE(favourites.isExistStoreInfo(topic, VornStoreDao::kForumTopic).value());
    EXPECT_EQ(favourites.getStoreInfoCount(), 3);
}

TEST_F(ShopTablesTest, FavouritesWithoutAKindAreFoundAndDeletedAsTheirOwnKind) {
    auto& favourites = VornStoreDao::sharedDao();
    VornSessionCenter::defaultCenter().setLogin("ann", "12", "pw", true);
    const Dictionary item{{"id", 7}, {"title", "kept without a kind"}};
    favourites.addStoreInfo(item);
    favourites.addStoreInfo(item, VornStoreDao::kInformation);

    EXPECT_TRUE(favourites.isExistStoreInfo(item).value());
    EXPECT_EQ(favourites.loadStoreListForType(std::nullopt).value(), (std::vector<Dictionary>{item}));
    EXPECT_EQ(favourites.getStoreInfoCountForType(std::nullopt), 1);
    favourites.deleteStoreInfo(item);
    EXPECT_FALSE(favourites.isExistStoreInfo(item).value());
    EXPECT_TRUE(favourites.isExistStoreInfo(item, VornStoreDao::kInformation).value());
}

// A page is the next rows of the member's kind before where the last one stopped: rows of another
// member or kind take no place in it, and rows that hold no record are read past but left out, so a page
// may hold fewer items than rows, even none, and the reading still goes on to the older ones.
TEST_F(ShopTablesTest, FavouritesComeAPageAtATimeReadingPastRowsWithoutARecord) {
    auto& favourites = VornStoreDao::sharedDao();
    VornSessionCenter::defaultCenter().setLogin("ann", "12", "pw", true);
    platform::Database database(DB::databasePath());
    ASSERT_TRUE(database.open());
    const auto storeText = [&database](const char* json, const char* member, const char* kind) {
        ASSERT_TRUE(database.executeUpdate(
            "INSERT INTO tb_store_Data(json,storeInfoId,memberid,storeType) VALUES(?,?,?,?)",
            {json, "0", member, kind}));
    };
    for (int id = 1; id <= 3; ++id) {
        favourites.addStoreInfo(Dictionary{{"id", id}}, VornStoreDao::kProduct);
    }
    storeText("{\"id\":4}", "13", "2");  // another member's
    storeText("{\"id\":5}", "12", "1");  // another kind
    for (const char* unreadable : {"{}", "[1]", "not json", "{\"id\":", ""}) {
        storeText(unreadable, "12", "2");
    }
    favourites.addStoreInfo(Dictionary{{"id", 9}}, VornStoreDao::kProduct);

    const auto idsOf = [](const VornStoreDao::StorePage& page) {
        std::vector<std::int64_t> ids;
        for (const Dictionary& item : page.items) {
            ids.push_back(platform::integerForKey(item, "id"));
        }
        return ids;
    };
    std::vector<std::vector<std::int64_t>> pages;
    std::optional<std::int64_t> before = VornStoreDao::kFromNewest;
    while (before) {
        const VornStoreDao::StorePage page =
            favourites.loadStorePageForType(VornStoreDao::kProduct, *before, 3).value();
        pages.push_back(idsOf(page));
        ASSERT_TRUE(!page.next || *page.next < *before);
        before = page.next;
    }
    // 9 and two unreadable rows, three unreadable rows, then 3 2 1 and the end.
    EXPECT_EQ(pages, (std::vector<std::vector<std::int64_t>>{{9}, {}, {3, 2, 1}, {}}));
    EXPECT_TRUE(favourites.loadStorePageForType(VornStoreDao::kProduct, VornStoreDao::kFromNewest, 0)
                    .value()
                    .items.empty());
}

TEST_F(ShopTablesTest, LotteryCountsTheDaysDraws) {
    auto& lottery = VornLotteryDao::sharedDao();
    for (int draw = 0; draw < 3; ++draw) {
        EXPECT_TRUE(lottery.isValidateLottery("wheel", 3).value()) << draw;
        lottery.addLotteryRecord("wheel");
    }
    EXPECT_FALSE(lottery.isValidateLottery("wheel", 3).value());
    EXPECT_EQ(lottery.getLotteryCount("wheel"), 3);
    EXPECT_EQ(lottery.getLotteryDate("wheel"), VornLotteryDao::today());
    EXPECT_TRUE(lottery.isValidateLottery("card", 3).value());  // each activity counts alone

    clock().advance(24h);
    EXPECT_TRUE(lottery.isValidateLottery("wheel", 3).value());
    EXPECT_FALSE(lottery.isExistEffectiveLotteryRecord("wheel").value());
    lottery.addLotteryRecord("wheel");
    EXPECT_EQ(lottery.getLotteryCount("wheel"), 1);
}

// A read that fails for the moment during a play (the first, second or third on the way) neither starts
// the count again nor counts the play in a row of its own: a play said to be counted is counted after a
// restart, one that is not is said so, and no play counted before is lost.
TEST_F(ShopTablesTest, APlayIsCountedWholeWhicheverReadFailsOnTheWay) {
    for (const int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        platform::Database earlier(DB::databasePath());
        ASSERT_TRUE(earlier.open());
        ASSERT_TRUE(earlier.executeUpdate("DELETE FROM tb_lottery_Data"));
        ASSERT_TRUE(earlier.executeUpdate(
            "INSERT INTO tb_lottery_Data (activityid, lotterycount, lotterydate) VALUES ('wheel', 2, ?)",
            {VornLotteryDao::today()}));
        bool counted = false;
        {
            const testing::FailingRead read(failing);
            VornLotteryDao play;  // its own connection, opened while the read fails
            counted = play.addLotteryRecord("wheel");
        }
        platform::Database later(DB::databasePath());
        ASSERT_TRUE(later.open());
        const auto rows = later.executeQueryRows("SELECT lotterycount FROM tb_lottery_Data ORDER BY id");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(platform::integerForKey(rows[0], "lotterycount"), counted ? 3 : 2);
    }
}

// A lookup whose read fails is read once more. Failing once, it finds the item there and the action adds
// no second row; failing again, the action fails, adds nothing, and the lookup answers none: a failed
// read is never taken for "absent".
TEST_F(ShopTablesTest, ALookupThatFailsIsReadAgainAndNeverTakenForAbsent) {
    VornSessionCenter::defaultCenter().setLogin("ann", "12", "pw", true);
    VornCollectInfoDao::initDao();
    const VornCartItem line = cartItem("7", "red", "M");
    const Dictionary product{{"id", "7"}, {"productName", "洞庭碧螺春"}};
    const Dictionary screen{{"Controller", "QuonforumCollectLayout1ViewController"}, {"TabId", "5"}};
    ASSERT_EQ(VornCartDao::sharedDao().saveItem(line), CartAddition::Stored);
    ASSERT_TRUE(VornStoreDao::sharedDao().addStoreInfo(product, VornStoreDao::kProduct));
    ASSERT_TRUE(VornCollectInfoDao::sharedDao().addCollectInfo(product, screen));
    ASSERT_TRUE(VornLotteryDao::sharedDao().addLotteryRecord("wheel"));  // the one play a day allowed

    // Each on accessors of its own, opened while reads fail: whether it found the item (or, for the
    // lottery, allows a play); none when it failed.
    const struct {
        const char* name;
        std::function<std::optional<bool>()> action;
        std::optional<bool> afterOneFailure;
        const char* table;  // which must keep one row
    } cases[] = {
        {"a cart line added again",
         [&]() -> std::optional<bool> {
             const CartAddition outcome = VornCartDao().saveItem(line);
             if (outcome == CartAddition::NotStored) {
                 return std::nullopt;
             }
             return outcome == CartAddition::AlreadyInCart;
         },
         true, "tb_cart"},
        // The cart's reads: never an empty cart, nor a count of 0 or a sum of nothing, for one that failed.
        {"the cart's lines",
         [&] {
             const auto lines = VornCartDao().loadAllItems();
             return lines ? std::optional(lines->size() == 1) : std::nullopt;
         },
         true, "tb_cart"},
        {"the cart's count",
         [&] {
             const auto count = VornCartDao().itemCount();
             return count ? std::optional(*count == 1) : std::nullopt;
         },
         true, "tb_cart"},
        {"the cart's sum",
         [&] {
             const auto sum = VornCartDao().totalCents();
             return sum ? std::optional(sum->cents == 950) : std::nullopt;
         },
         true, "tb_cart"},
        {"a favourite looked up",
         [&] { return VornStoreDao().isExistStoreInfo(product, VornStoreDao::kProduct); }, true,
         "tb_store_Data"},
        {"a favourite added again",
         [&] {
             return VornStoreDao().addStoreInfo(product, VornStoreDao::kProduct) ? std::optional(true)
                                                                                 : std::nullopt;
         },
         true, "tb_store_Data"},
        {"a collected item added again",
         [&] {
             return VornCollectInfoDao().addCollectInfo(product, screen) ? std::optional(true) : std::nullopt;
         },
         true, "tb_collect_info_Data"},
        {"a play after the day's last", [&] { return VornLotteryDao().isValidateLottery("wheel", 1); }, false,
         "tb_lottery_Data"},
    };
    platform::Database database(DB::databasePath());
    ASSERT_TRUE(database.open());
    for (const auto& c : cases) {
        for (const int failures : {1, 2}) {
            SCOPED_TRACE(platform::format("%@, %d failed reads", c.name, failures));
            std::optional<bool> outcome;
            {
                const testing::FailingRead reads(1, failures);
                outcome = c.action();
            }
            EXPECT_EQ(outcome, failures == 1 ? c.afterOneFailure : std::nullopt);
            const auto rows = database.executeQueryRows(platform::format("SELECT count(*) FROM %@", c.table));
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(platform::integerForKey(rows[0], "count(*)"), 1);
        }
    }
}

TEST_F(ShopTablesTest, LotteryDatesCompareWithoutLeadingZeros) {
    const std::vector<std::string> today = platform::split(VornLotteryDao::today(), "-");
    EXPECT_FALSE(VornLotteryDao::isDiffWithNowDate(today));
    EXPECT_FALSE(VornLotteryDao::isDiffWithNowDate({today[0], "0" + today[1], "0" + today[2]}));
    EXPECT_TRUE(VornLotteryDao::isDiffWithNowDate({today[0], today[1], "40"}));
    EXPECT_EQ(VornLotteryDao::today().find("-0"), std::string::npos);
}

TEST_F(ShopTablesTest, CollectedItemsComeInPagesOfTen) {
    VornCollectInfoDao::initDao();
    auto& collected = VornCollectInfoDao::sharedDao();
    const Dictionary screen{{"Controller", "Info_TabLayout1ViewController"}, {"TabId", "5"}};
    for (int id = 1; id <= 12; ++id) {
        collected.addCollectInfo(Dictionary{{"id", id}}, screen);
    }
    collected.addCollectInfo(Dictionary{{"id", 1}}, Dictionary{{"Controller", "Other"}, {"TabId", "5"}});

    const Dictionary page = collected.loadStoreInfo(screen, 2).value();
    EXPECT_EQ(page["count"], "12");
    EXPECT_EQ(page["current"], "2");
    EXPECT_EQ(page["pageCount"], "10");
    ASSERT_EQ(page["DataList"].size(), 2u);
    EXPECT_EQ(page["DataList"][0]["collectInfoId"], "2");  // newest first: 12..3 on page 1
    EXPECT_FALSE(collected.loadStoreInfo(screen, 3).value().contains("DataList"));

    EXPECT_TRUE(collected.isExistCollectInfo(Dictionary{{"id", 1}}, screen).value());
    VornCollectInfoDao::deleteCollectInfo(Dictionary{{"id", 1}}, screen);
    EXPECT_FALSE(collected.isExistCollectInfo(Dictionary{{"id", 1}}, screen).value());
    EXPECT_TRUE(
        collected
            .isExistCollectInfo(Dictionary{{"id", 1}}, Dictionary{{"Controller", "Other"}, {"TabId", "5"}})
            .value());
}

}  // namespace
}  // namespace vorn
