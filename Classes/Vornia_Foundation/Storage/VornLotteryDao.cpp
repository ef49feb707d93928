/*
 * Keeps a per-activity count of lottery draws in one table, each row carrying the day it was last
 * counted. A play is meant to go through isValidateLottery first and addLotteryRecord after it:
 * only the check drops a row of another day, while the counting adds to whatever row it finds and
 * dates it today. The reads share rowsOf and pass its failure on as none, so that an unreadable
 * table is not taken for an activity without plays.
 */
#include "Classes/Vornia_Foundation/Storage/VornLotteryDao.h"

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

// Reading the parts as integers drops the leading zeros: "2024-03-07" gives 2024, 3, 7, which
// today() writes as "2024-3-7" and isDiffWithNowDate compares number by number.
std::vector<std::int64_t> todaysYearMonthDay() {
    std::vector<std::int64_t> parts;
    for (const std::string& part : platform::split(platform::currentDateText("yyyy-MM-dd"), "-")) {
        parts.push_back(platform::integerValueOfText(part));
    }
    return parts;
}

}  // namespace

VornLotteryDao& VornLotteryDao::sharedDao() {
    return sharedInstanceOfEnvironment<VornLotteryDao>();
}

std::vector<std::string> VornLotteryDao::tableStatements() {
    // Nothing in this table makes activityid unique; one row per activity rests on the guarded
    // INSERT in addLotteryRecord.
    return BaseDao::tableStatements(
        "CREATE TABLE IF NOT EXISTS %@(id integer primary key,activityid text,lotterycount int,lotterydate "
        "text)",
        kTable, {"activityid"});
}

void VornLotteryDao::initDao() {
    createTables(tableStatements());
}

std::string VornLotteryDao::today() {
    const auto parts = todaysYearMonthDay();
    return platform::format("%i-%i-%i", parts.at(0), parts.at(1), parts.at(2));
}

std::optional<Rows> VornLotteryDao::rowsOf(std::string_view activityId) {
    // Ordered by id so that front(), which the readers use, is the oldest row should an activity
    // have several.
    return lookUp("SELECT * FROM tb_lottery_Data WHERE activityid = ? ORDER BY id",
                  {std::string(activityId)});
}

bool VornLotteryDao::addLotteryRecord(std::string_view activityId) {
    if (activityId.empty()) {
        return false;
    }
    // Counted by the database in one transaction, never from a count read first: a read that fails on the
    // way cannot start the count again, nor add a second row that a play is counted in unseen.
    const std::string activity(activityId);
    // The UPDATE has to come first. Without a row it changes nothing and the INSERT makes one
    // counting 1; with a count of 2 it makes 3 and the INSERT finds the row and adds none. The
    // other way round, a first play would count as 2.
    return inTransaction([&] {
        return updateLotteryRecord(activity) &&
               executeUpdate(
                   "INSERT INTO tb_lottery_Data (activityid, lotterycount, lotterydate) SELECT ?, 1, ? "
                   "WHERE NOT EXISTS (SELECT 1 FROM tb_lottery_Data WHERE activityid = ?)",
                   {activity, today(), activity});
    });
}

bool VornLotteryDao::saveLotteryRecord(std::string_view activityId) {
    if (activityId.empty()) {
        return false;
    }
    // Inserts without looking for an existing row, so it suits only an activity that has none.
    return insert(
        Dictionary{{"activityid", std::string(activityId)}, {"lotterycount", 1}, {"lotterydate", today()}},
        kTable);
}

bool VornLotteryDao::updateLotteryRecord(std::string_view activityId) {
    return executeUpdate(
        "UPDATE tb_lottery_Data SET lotterycount = lotterycount + 1, lotterydate = ? WHERE activityid = ?",
        {today(), std::string(activityId)});
}

std::optional<bool> VornLotteryDao::isExistEffectiveLotteryRecord(std::string_view activityId) {
    const auto rows = rowsOf(activityId);
    // A row of any day counts here; its date is not looked at.
    return rows ? std::optional(!rows->empty()) : std::nullopt;
}

std::optional<std::int64_t> VornLotteryDao::getLotteryCount(std::string_view activityId) {
    const auto rows = rowsOf(activityId);
    if (!rows) {
        return std::nullopt;
    }
    // The count may still be another day's when isValidateLottery has not run today.
    return rows->empty() ? 0 : platform::integerForKey(rows->front(), "lotterycount");
}

std::optional<OptionalText> VornLotteryDao::getLotteryDate(std::string_view activityId) {
    const auto rows = rowsOf(activityId);
    if (!rows) {
        return std::nullopt;
    }
    return rows->empty() ? OptionalText() : textForKey(rows->front(), "lotterydate");
}

bool VornLotteryDao::deleteLotteryRecord(std::string_view activityId) {
    return executeOnShortConnection("DELETE FROM tb_lottery_Data WHERE activityid = ?",
                                    {std::string(activityId)});
}

std::optional<bool> VornLotteryDao::isValidateLottery(std::string_view activityId,
                                                      std::int64_t maxLotteryCount) {
    const auto rows = rowsOf(activityId);
    if (!rows) {
        return std::nullopt;
    }
    const OptionalText date = rows->empty() ? OptionalText() : textForKey(rows->front(), "lotterydate");
    // Without a row or a date there is no day to compare, so the draw is allowed. Past this point
    // rows has a front row.
    if (!date || platform::isBlank(*date)) {
        return true;
    }
    if (isDiffWithNowDate(platform::split(*date, "-"))) {
        // A row of another day left in place would count today's plays on from that day's.
        return deleteLotteryRecord(activityId) ? std::optional(true) : std::nullopt;
    }
    // With a maximum of 3, counts up to 2 allow another draw and 3 refuses it.
    return platform::integerForKey(rows->front(), "lotterycount") < maxLotteryCount;
}

bool VornLotteryDao::isDiffWithNowDate(const std::vector<std::string>& yearMonthDay) {
    const auto today = todaysYearMonthDay();
    if (yearMonthDay.size() < today.size()) {
        return true;  // not a date: treat it as another day, so the row is replaced
    }
    // Any difference counts, so a stored day later than today, as after the clock was set back, is
    // another day too.
    for (std::size_t i = 0; i < today.size(); ++i) {
        if (platform::integerValueOfText(yearMonthDay[i]) != today[i]) {
            return true;
        }
    }
    return false;
}

}  // namespace vorn
