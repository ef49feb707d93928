// How often the device has played each lottery activity today. A row holds the activity's count and
// the day of its last counted draw ("2024-3-7", no leading zeros); the first check on a later day drops
// the row, so the count starts again.
#pragma once

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"
#include "Classes/Vornia_Foundation/Storage/OptionalText.h"

namespace vorn {

class VornLotteryDao : public BaseDao {
  public:
    static constexpr std::string_view kTable = "tb_lottery_Data";

    static VornLotteryDao& sharedDao();
    // The table and the indexes of its lookups.
    static std::vector<std::string> tableStatements();
    static void initDao();

    // Counts one draw of the activity: one more in its row, or a row counting one. The writes answer
    // whether they were made; false without a database (and for a blank activity id, which no row is
    // kept for).
    bool addLotteryRecord(std::string_view activityId);
    bool saveLotteryRecord(std::string_view activityId);
    bool updateLotteryRecord(std::string_view activityId);  // one more in the activity's rows
    // The reads are none when the activity's row could not be read.
    std::optional<bool> isExistEffectiveLotteryRecord(std::string_view activityId);
    std::optional<std::int64_t> getLotteryCount(std::string_view activityId);
    // The date of the activity's row; an empty OptionalText without one.
    std::optional<OptionalText> getLotteryDate(std::string_view activityId);
    static bool deleteLotteryRecord(std::string_view activityId);
    // Whether one more draw is allowed today, with at most `maxLotteryCount` a day; none when the count
    // could not be read, or another day's count could not be dropped: then no play can be counted.
    std::optional<bool> isValidateLottery(std::string_view activityId, std::int64_t maxLotteryCount);
    // Whether year, month and day, read as integers, differ from today's.
    static bool isDiffWithNowDate(const std::vector<std::string>& yearMonthDay);

    static std::string today();  // "%i-%i-%i" of the run loop's clock, local time

  private:
    std::optional<Rows> rowsOf(std::string_view activityId);
};

}  // namespace vorn
