/*
 * Loads the activities once in the constructor, splitting each into the record the app receives
 * and the seed and stock the server keeps to itself, then answers three actions: showing an
 * activity, drawing and claiming. A draw of a real prize lowers its stock and leaves an unclaimed
 * win under the device's token; a claim uses up that win and stores the winner's details. answer()
 * holds the mutex for the whole call, and the private methods change the shared activities relying
 * on that lock.
 */
#include "apps/vornia-demo-server/LotteryActivities.h"

#include <algorithm>
#include <ctime>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

constexpr const char* kActivityAction = "wechat_getDrawActivity.action";
constexpr const char* kDrawAction = "wechat_drawing.action";
constexpr const char* kClaimAction = "wechat_addDrawRecord.action";

// The refusal the device shows itself when its own count of the day is used up.
constexpr const char* kPlaysUsedUp = "您今天的抽奖次数已经用完，请明天再来!";
constexpr const char* kNothingToClaim = "没有可领取的奖品";

Dictionary claimReply(int status, std::string result) {
    return {{"status", status}, {"result", std::move(result)}};
}

// Month and day are not padded (3, not 03), which is enough because takeDrawOfToday only compares
// the text for equality.
std::string localDateToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return platform::format("%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

LotteryActivities::LotteryActivities(const RunRecordsSetup& setup) {
    const auto path = platform::appendingPathComponent(setup.fixturesFolder, kLotteryFile);
    const auto text = platform::FileManager::defaultManager().readFile(path);
    if (!text) {
        return;  // a project without lottery activities
    }
    const Dictionary activities = platform::parseJson(*text);
    if (!activities.is_object()) {
        platform::logLine("not valid JSON: " + path);
        return;
    }
    for (const auto& [tab, record] : activities.items()) {
        Activity activity;
        activity.record = record;
        // The seed has to be read before the next line erases it from the record sent to the app.
        activity.generator.seed(
            static_cast<std::mt19937::result_type>(platform::integerForKey(record, "drawSeed")));
        activity.record.erase("drawSeed");
        for (Dictionary& prize : activity.record["drawPrizes"]) {
            if (platform::boolForKey(prize, "win")) {
                // Only winning prizes get a stock entry, but the figure is erased from every prize
                // below.
                activity.stock[platform::stringForKey(prize, "id")] = platform::integerForKey(prize, "stock");
            }
            prize.erase("stock");
        }
        byTab_.emplace(tab, std::move(activity));
    }
}

std::optional<Dictionary> LotteryActivities::answer(const ActionRequest& request) {
    const std::lock_guard lock(mutex_);
    if (request.action == kActivityAction) {
        const auto found = byTab_.find(request.value("customizetabId"));
        // An unknown tab is answered with an empty object, not with nullopt, which would mean the
        // action is not handled here.
        return found == byTab_.end() ? Dictionary::object() : found->second.record;
    }
    if (request.action == kDrawAction) {
        Activity* activity = activityWithId(request.value("drawActivityId"));
        return activity != nullptr ? draw(*activity, request.value("token"))
                                   : Dictionary{{"result", "没有这个抽奖活动"}};
    }
    if (request.action == kClaimAction) {
        return claim(request);
    }
    return std::nullopt;
}

// The map is keyed by tab, so an activity's own id needs a search. The pointer stays valid after
// it because no entry is added or removed once the constructor is done.
LotteryActivities::Activity* LotteryActivities::activityWithId(const std::string& id) {
    for (auto& [tab, activity] : byTab_) {
        if (platform::stringForKey(activity.record, "id") == id) {
            return &activity;
        }
    }
    return nullptr;
}

bool LotteryActivities::takeDrawOfToday(Activity& activity, const std::string& token) {
    // A token seen for the first time gets an entry with an empty day, which differs from today
    // and is therefore reset just as yesterday's count is.
    DayCount& count = activity.drawsToday[token];
    const std::string today = localDateToday();
    if (count.day != today) {
        count = {today, 0};
    }
    // With attendTimes 3, the counts 0, 1 and 2 pass; the fourth draw finds 3 and is turned down.
    if (count.draws >= platform::integerForKey(activity.record, "attendTimes")) {
        return false;
    }
    ++count.draws;
    return true;
}

// One prize of the list, by the activity's own generator (its raw numbers, the same on every machine).
Dictionary LotteryActivities::draw(Activity& activity, const std::string& token) {
    const Dictionary& prizes = platform::arrayForKey(activity.record, "drawPrizes");
    if (platform::integerForKey(activity.record, "reason") == 3) {
        return {{"status", 2}};
    }
    if (prizes.empty()) {
        return {{"result", "NoDrawprice"}};
    }
    // Counted only after the two checks above, so a draw they turn down costs the device nothing.
    if (!takeDrawOfToday(activity, token)) {
        return {{"result", kPlaysUsedUp}};
    }
    // The check for an empty list keeps this remainder from dividing by zero. With 5 prizes, a raw
    // number of 17 picks index 2.
    const Dictionary& prize = prizes[activity.generator() % prizes.size()];
    const std::string prizeId = platform::stringForKey(prize, "id");
    const bool win = platform::boolForKey(prize, "win");
    // A real prize that has run out records no win, yet the device's draw of the day stays spent.
    if (win && activity.stock[prizeId] <= 0) {
        return {{"status", 1}, {"id", prizeId}};
    }
    if (win) {
        --activity.stock[prizeId];
        activity.unclaimedWins.push_back({token, prizeId});
    }
    return {{"id", prizeId},
            {"name", platform::stringForKey(prize, "name")},
            {"win", win},
            {"drawActivity", {{"attendTimes", platform::integerForKey(activity.record, "attendTimes")}}}};
}

Dictionary LotteryActivities::claim(const ActionRequest& request) {
    const std::string prizeId = request.value("drawPrizeId");
    const std::string token = request.value("token");
    const std::string name = platform::trim(request.value("name"));
    const std::string phone = platform::trim(request.value("phone"));
    if (name.empty() || phone.empty()) {
        return claimReply(0, "请填写姓名和手机号码");
    }
    // The request names a prize and a device but no activity, so the wins of all activities are
    // searched.
    for (auto& [tab, activity] : byTab_) {
        auto& wins = activity.unclaimedWins;
        const auto won = std::find_if(wins.begin(), wins.end(), [&](const Win& win) {
            return win.prizeId == prizeId && win.token == token;
        });
        if (won != wins.end()) {
            // Erasing the win lets it be claimed once only; a device that won the same prize twice
            // can claim twice.
            wins.erase(won);
            activity.claims.push_back({prizeId, name, phone});
            // The place told to the winner is counted after the claim is stored, so an activity's
            // first claim reads 1.
            return claimReply(1, platform::format("领奖信息已登记（第%@位），客服将尽快联系您",
                                                  std::to_string(activity.claims.size())));
        }
    }
    return claimReply(0, kNothingToClaim);
}

}  // namespace vorn::demo
