// Where no database can be had (here the data folder's Documents is a plain file, so none can be opened
// or made), the accessors have no connection, and every write a person makes answers that it was not
// made: none may pass for stored.
#include <functional>

#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornCollectInfoDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLotteryDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Dictionary;

class WritesWithoutDatabaseTest : public testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        data_.write("Documents", "a file where the documents folder should be");
        openLocalTables();  // as the start-up does: it can make nothing
    }
};

TEST_F(WritesWithoutDatabaseTest, EveryWriteAnswersThatItWasNotMade) {
    VornCartDao& cart = VornCartDao::sharedDao();
    ASSERT_EQ(cart.db(), nullptr);
    VornCartItem line;
    line.recordId = "p1";
    line.title = "Tea";
    line.amount = 1;
    line.price = 9.5;
    const Dictionary item{{"id", "p1"}, {"title", "Tea"}};
    const Dictionary screen{{"Controller", "QuonProductListLayout1ViewController"}, {"TabId", "3"}};
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    VornCollectInfoDao& collected = VornCollectInfoDao::sharedDao();
    VornLotteryDao& lottery = VornLotteryDao::sharedDao();
    const struct {
        const char* name;
        std::function<bool()> write;  // whether it answered that it was made
    } cases[] = {
        {"a cart line",
         [&] {
             return cart.saveItem(line) != CartAddition::NotStored;
         }},
        {"a cart line's amount",
         [&] {
             return cart.updateItemAmountById(1, 3);
         }},
        {"a cart line's price",
         [&] {
             return cart.updatePriceByID("p1", 8.5);
         }},
        {"a cart line deleted",
         [&] {
             return cart.deleteItemById(1);
         }},
        {"a favourite of a kind",
         [&] {
             return favourites.addStoreInfo(item, VornStoreDao::kProduct);
         }},
        {"a favourite without a kind",
         [&] {
             return favourites.addStoreInfo(item);
         }},
        {"a favourite forgotten",
         [&] {
             return favourites.deleteStoreInfo(item, VornStoreDao::kMerchant);
         }},
        {"a favourite without a kind forgotten",
         [&] {
             return favourites.deleteStoreInfo(item);
         }},
        {"a collected item",
         [&] {
             return collected.addCollectInfo(item, screen);
         }},
        {"a collected item forgotten",
         [&] {
             return VornCollectInfoDao::deleteCollectInfo(item, screen);
         }},
        {"a lottery play counted",
         [&] {
             return lottery.addLotteryRecord("wheel");
         }},
        {"a lottery play recounted",
         [&] {
             return lottery.updateLotteryRecord("wheel");
         }},
        {"a lottery day dropped",
         [&] {
             return VornLotteryDao::deleteLotteryRecord("wheel");
         }},
    };
    for (const auto& write : cases) {
        EXPECT_FALSE(write.write()) << write.name;
    }
    EXPECT_TRUE(cart.loadAllItems()->empty());
}

// A push the person is told of is listed for the run, and the end of the run says it is lost.
TEST_F(WritesWithoutDatabaseTest, APushIsListedForTheRunAndItsLossLoggedAtTheEnd) {
    VornMessageDao& centre = VornMessageDao::sharedDao();
    ASSERT_EQ(centre.db(), nullptr);
    centre.receivePushNotification(Dictionary{{"mK", "k1"}, {"aps", {{"alert", "Sale"}}}});
    const auto listed = centre.loadAllPushMessage().value();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].title, "Sale");
    EXPECT_EQ(centre.loadUnReadPushMessageCount(), 1);

    ::testing::internal::CaptureStderr();
    centre.storeHeldMessagesAtTheEnd();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "tb_message_center: 1 push messages shown this run could not be stored"),
              std::string::npos);
}

}  // namespace
}  // namespace vorn
