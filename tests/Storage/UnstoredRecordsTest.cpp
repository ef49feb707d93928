// What the person was told of and no table took: kept in the data folder until a table does, across the
// end of a run, a kill, a damaged file and one that cannot be read for a while.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Classes/Vornia_Foundation/Storage/UnstoredRecords.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileFaults.h"
#include "Platform/Storage/Database.h"
#include "tests/Support/RefusedWrites.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Dictionary;

class UnstoredRecordsTest : public testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        VornMessageDao::initDao();
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override {
        ::testing::internal::GetCapturedStderr();
        platform::clearFileFaults();
        EnvironmentTest::TearDown();
    }
    std::string recordsPath() const {
        return data_.path() + "/Library/Preferences/" + std::string(platform::kUnstoredRecordsFile);
    }
    // A later start on the same data folder: every store reads its files again.
    void startAgain() const { platform::Environment::configure(bundle_.path(), data_.path()); }
    static VornMessageDao& centre() { return VornMessageDao::sharedDao(); }
    static Dictionary push(const std::string& key) {
        return {{"tabID", "77"}, {"mainBody", "新茶 " + key}, {"mK", key}, {"aps", {{"alert", "新茶到了"}}}};
    }
    // The keys and read flags of the stored rows, oldest first, as another connection reads them.
    static std::vector<std::string> storedRows() {
        platform::Database database(DB::databasePath());
        EXPECT_TRUE(database.open());
        std::vector<std::string> rows;
        for (const Dictionary& row :
             database.executeQueryRows("SELECT mkey, symbol, body FROM tb_message_center ORDER BY id")) {
            rows.push_back(platform::stringForKey(row, "mkey") +
                           (platform::integerForKey(row, "symbol") == 1 ? " unread " : " read ") +
                           platform::stringForKey(row, "body"));
        }
        return rows;
    }
    static std::vector<std::string> listedKeys() {
        std::vector<std::string> keys;
        const std::vector<VornPushMessage> listed = centre().loadAllPushMessage().value();
        for (const VornPushMessage& message : listed) {
            keys.push_back(message.key.value_or("(none)"));
        }
        return keys;
    }
};

// Pushes the table cannot take are kept in the data folder as they are held, so a run killed before its
// end loses none: each later start lists them, and the one whose table takes writes stores them, once,
// as they were last shown (read or not); only then does the file let them go.
TEST_F(UnstoredRecordsTest, PushesNoTableTookAreStoredByALaterStartAndOnlyOnce) {
    const std::string table(VornMessageDao::kTable);
    testing::refuseWritesTo(DB::databasePath(), table);
    centre().receivePushNotification(push("a"));
    centre().receivePushNotification(push("b"));
    EXPECT_TRUE(centre().keepsHeldMessagesOnDisk());
    EXPECT_EQ(centre().updatePushMessageState(centre().loadAllPushMessage().value().at(1).ID, false), 1);
    ASSERT_TRUE(std::filesystem::exists(recordsPath()));

    startAgain();  // the run was killed; its table still takes no write
    EXPECT_EQ(listedKeys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(centre().loadUnReadPushMessageCount(), 1);
    EXPECT_TRUE(storedRows().empty());

    testing::allowWritesTo(DB::databasePath(), table);
    startAgain();
    EXPECT_TRUE(centre().storeHeldMessages());
    EXPECT_EQ(storedRows(), (std::vector<std::string>{"a read 新茶 a", "b unread 新茶 b"}));

    startAgain();
    EXPECT_TRUE(centre().storeHeldMessages());
    EXPECT_EQ(listedKeys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(storedRows().size(), 2u);
}

// A file whose content is damaged (half of a file, or garbage) is set aside, not read and not lost, and
// the store starts empty; one that cannot be read for now is never written over, and what it keeps is
// handed over once it reads, before anything is kept in it again.
TEST_F(UnstoredRecordsTest, ADamagedFileIsSetAsideAndOneThatCannotBeReadIsNeverWrittenOver) {
    const std::vector<Dictionary> earlier{{{"body", "a"}}};
    {
        UnstoredRecords records(recordsPath());
        EXPECT_TRUE(records.takeEarlier("t").empty());
        ASSERT_TRUE(records.keep("t", earlier));
    }

    platform::injectFileFault(platform::FileOperation::Open, recordsPath(), EIO, 6);
    UnstoredRecords unread(recordsPath());
    EXPECT_TRUE(unread.takeEarlier("t").empty());       // the file still cannot be read
    EXPECT_FALSE(unread.keep("t", {{{"body", "b"}}}));  // nor written over before it is
    EXPECT_EQ(unread.takeEarlier("t"), earlier);        // it reads now
    EXPECT_TRUE(unread.takeEarlier("t").empty());       // handed over once
    ASSERT_TRUE(unread.keep("t", {{{"body", "a"}}, {{"body", "b"}}}));
    EXPECT_EQ(UnstoredRecords(recordsPath()).takeEarlier("t").size(), 2u);

    std::string bytes;
    {
        std::ifstream file(recordsPath(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), {});
    }
    for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), std::string("garbage")}) {
        data_.write("Library/Preferences/" + std::string(platform::kUnstoredRecordsFile), damaged);
        UnstoredRecords records(recordsPath());
        EXPECT_TRUE(records.takeEarlier("t").empty());
        EXPECT_TRUE(records.keep("t", earlier));
        EXPECT_EQ(UnstoredRecords(recordsPath()).takeEarlier("t"), earlier);
    }
    std::size_t setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_.path() + "/Library/Preferences")) {
        setAside += entry.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(setAside, 2u);
}

}  // namespace
}  // namespace vorn
