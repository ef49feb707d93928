// Each store keeps a connection of its own, opened when the store is made. An open that a failure of the
// moment kept from the file is tried again, and a store whose open still failed opens again at its next
// use: while the run has a database, a store never takes a missing connection for an empty table.
#include <filesystem>
#include <functional>
#include <memory>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLotteryDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Storage/Database.h"
#include "tests/Storage/CartLines.h"
#include "tests/Storage/DatabaseFolder.h"
#include "tests/Storage/FaultyVfs.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Dictionary;
using testing::cartLine;
using testing::FaultyVfs;

constexpr const char* kActivity = "wheel-1";

Dictionary pushOf(const char* title) {
    return Dictionary{{"tabID", "7"}, {"mainBody", "body"}, {"aps", {{"alert", title}}}};
}

// A store of each kind: what two things kept in it before come to when a new instance of it reads them
// (none when it answers that it cannot read them).
struct StoreCase {
    const char* name;
    std::function<void()> keepTwo;
    std::function<std::unique_ptr<BaseDao>()> make;
    std::function<std::optional<std::size_t>(BaseDao&)> found;
};

std::optional<std::size_t> sizeOf(const auto& list) {
    return list ? std::optional(list->size()) : std::nullopt;
}

std::vector<StoreCase> storeCases() {
    const auto keepPushes = [](PushMessageTable& table) {
        table.receivePushNotification(pushOf("one"));
        table.receivePushNotification(pushOf("two"));
    };
    return {
        {"the cart",
         [] {
             VornCartDao::sharedDao().saveItem(cartLine("p1"));
             VornCartDao::sharedDao().saveItem(cartLine("p2"));
         },
         [] { return std::make_unique<VornCartDao>(); },
         [](BaseDao& store) {
             return sizeOf(static_cast<VornCartDao&>(store).loadAllItems());
         }},
        {"the favourites",
         [] {
             VornStoreDao::sharedDao().addStoreInfo(Dictionary{{"id", "a"}}, VornStoreDao::kProduct);
             VornStoreDao::sharedDao().addStoreInfo(Dictionary{{"id", "b"}}, VornStoreDao::kProduct);
         },
         [] { return std::make_unique<VornStoreDao>(); },
         [](BaseDao& store) {
             return sizeOf(static_cast<VornStoreDao&>(store).loadStoreListForType(VornStoreDao::kProduct));
         }},
        {"the message centre", [keepPushes] { keepPushes(VornMessageDao::sharedDao()); },
         [] { return std::make_unique<VornMessageDao>(); },
         [](BaseDao& store) {
             return sizeOf(static_cast<VornMessageDao&>(store).loadAllPushMessage());
         }},
        {"the long pushes", [keepPushes] { keepPushes(VornLongPushMessageDao::sharedDao()); },
         [] { return std::make_unique<VornLongPushMessageDao>(); },
         [](BaseDao& store) {
             return sizeOf(static_cast<VornLongPushMessageDao&>(store).loadAllPushMessage());
         }},
        {"the lottery",
         [] {
             VornLotteryDao::sharedDao().addLotteryRecord(kActivity);
             VornLotteryDao::sharedDao().addLotteryRecord(kActivity);
         },
         [] { return std::make_unique<VornLotteryDao>(); },
         [](BaseDao& store) {
             const auto plays = static_cast<VornLotteryDao&>(store).getLotteryCount(kActivity);
             return plays ? std::optional(static_cast<std::size_t>(*plays)) : std::nullopt;
         }},
    };
}

class StoreConnectionTest : public testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        openLocalTables();  // the run's first open: the run has a database
        VornSessionCenter::defaultCenter().setCurrentMemberId("m1");
    }
    // From here on a new connection to the database file cannot be opened (a folder stands where SQLite
    // would make the file's journal), while the connections open keep working.
    void keepNewConnectionsOut() const { std::filesystem::create_directory(DB::databasePath() + "-journal"); }
    void letNewConnectionsIn() const { std::filesystem::remove(DB::databasePath() + "-journal"); }
    void startAnotherRun() const { platform::Environment::configure(bundle_.path(), data_.path()); }
};

// One failure of the moment at a later open of the file (its open, or the read of its header) is tried
// again: the connection opens and reads what the first one wrote.
TEST_F(StoreConnectionTest, ALaterOpenMetByAFailureOfTheMomentIsTriedAgain) {
    const struct {
        const char* what;
        FaultyVfs::Fault fault;
    } cases[] = {
        {"the open fails once", FaultyVfs::Fault::failedOpen},
        {"the read of the header fails once", FaultyVfs::Fault::failedRead},
    };
    ASSERT_NE(VornCartDao::sharedDao().saveItem(cartLine("p1")), CartAddition::NotStored);
    FaultyVfs vfs;  // outlives every connection opened through it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vfs.failAt(c.fault, 1);
        VornCartDao cart;
        EXPECT_TRUE(vfs.struck());
        EXPECT_NE(cart.db(), nullptr);
        EXPECT_EQ(sizeOf(cart.loadAllItems()), 1u);
    }
}

// A store whose open failed for the moment (as a failure that outlasts the open's tries leaves it) opens
// again at its next use and finds what is kept in it, never an empty table.
TEST_F(StoreConnectionTest, AStoreWhoseOpenFailedOpensAgainAtItsNextUse) {
    for (const StoreCase& store : storeCases()) {
        SCOPED_TRACE(store.name);
        store.keepTwo();
        keepNewConnectionsOut();
        const std::unique_ptr<BaseDao> opened = store.make();
        EXPECT_EQ(opened->db(), nullptr);
        letNewConnectionsIn();
        EXPECT_EQ(store.found(*opened), 2u);
        EXPECT_NE(opened->db(), nullptr);
    }
}

// While a store's connection still cannot be opened and the run has a database, its lookups answer that
// they cannot read (a list says so), never that nothing is stored, and nothing that rests on them is
// written: no cart line twice, no play beyond the day's limit.
TEST_F(StoreConnectionTest, AStoreThatStillCannotOpenAnswersThatItCannotRead) {
    for (const StoreCase& store : storeCases()) {
        SCOPED_TRACE(store.name);
        store.keepTwo();
        keepNewConnectionsOut();
        const std::unique_ptr<BaseDao> opened = store.make();
        EXPECT_EQ(store.found(*opened), std::nullopt);
        letNewConnectionsIn();
    }
    keepNewConnectionsOut();
    VornCartDao cart;
    EXPECT_EQ(cart.saveItem(cartLine("p1")), CartAddition::NotStored);
    VornLotteryDao lottery;
    EXPECT_EQ(lottery.isValidateLottery(kActivity, 2), std::nullopt);
    EXPECT_FALSE(lottery.addLotteryRecord(kActivity));
    letNewConnectionsIn();
    EXPECT_EQ(sizeOf(VornCartDao::sharedDao().loadAllItems()), 2u);
    EXPECT_EQ(VornLotteryDao::sharedDao().getLotteryCount(kActivity), 2);
}

// Where opening the file, its log or its shared memory for writing fails once, SQLite opens it for
// reading only and answers success. Such a connection is a failure of the moment too, tried again: the
// store's writes are kept. The log and shared memory are those a killed run left, which SQLite opens as
// they are.
TEST_F(StoreConnectionTest, AConnectionThatCanOnlyReadIsTriedAgain) {
    std::size_t kept = 0;
    for (const char* suffix : {"model.sqlite", "model.sqlite-wal", "model.sqlite-shm"}) {
        SCOPED_TRACE(suffix);
        const int killedRun = testing::exitStatusOfChild([] {
            const auto connection = DB().getDatabase();
            if (!connection) {
                return 1;
            }
            ::_exit(0);  // killed with its connection open
        });
        ASSERT_EQ(killedRun, 0);
        ASSERT_TRUE(std::filesystem::exists(DB::databasePath() + "-shm"));
        FaultyVfs vfs;
        vfs.failOpenForWriting(suffix);
        VornCartDao cart;
        EXPECT_TRUE(vfs.struck());
        EXPECT_NE(cart.saveItem(cartLine(suffix)), CartAddition::NotStored);
        EXPECT_EQ(sizeOf(VornCartDao().loadAllItems()), ++kept);
    }
}

// An open failure that outlasts the tries of the run's first open leaves the run its database: a store
// answers that it cannot read what it holds, never that it holds nothing, and reads it once the file
// opens again.
TEST_F(StoreConnectionTest, AFirstOpenKeptFromTheFileForAWhileLeavesTheRunItsDatabase) {
    for (const StoreCase& store : storeCases()) {
        SCOPED_TRACE(store.name);
        store.keepTwo();
        startAnotherRun();
        {
            FaultyVfs vfs;
            vfs.failAt(FaultyVfs::Fault::failedOpen, 1, true);
            openLocalTables();  // the run's first open
            EXPECT_EQ(store.found(*store.make()), std::nullopt);
        }
        EXPECT_EQ(store.found(*store.make()), 2u);
    }
}

// A push that reaches a message list whose store could not open is shown (held) and written at the
// store's next chance once it opens: nothing is lost with the run.
TEST_F(StoreConnectionTest, APushHeldWhileTheStoreCouldNotOpenIsWrittenOnceItOpens) {
    keepNewConnectionsOut();
    VornMessageDao centre;
    const VornPushMessage shown = centre.receivePushNotification(pushOf("held"));
    EXPECT_EQ(centre.loadAllPushMessage(), std::nullopt);
    letNewConnectionsIn();
    const auto listed = centre.loadAllPushMessage();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(listed->front().title, shown.title);
    EXPECT_GT(listed->front().ID, 0);  // stored, no longer held
    EXPECT_EQ(VornMessageDao::sharedDao().loadPushMessageCount(), 1);
}

}  // namespace
}  // namespace vorn
