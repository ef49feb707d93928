// The demo's lottery activities: "lottery.json" in the fixtures folder lists each activity under the tab
// that shows it, with its prizes and the seed of its draws:
//
//   {"<customizetabId>": {"id": "...", "reason": 1, "attendTimes": 3, "drawSeed": 5,
//                         "drawPrizes": [{"id": "...", "name": "...", "win": true, "stock": 5}, ...], ...}}
//
// Draws are made by a generator seeded from the activity, so a walk through the demo meets the same
// prizes every run. Each draw is kept with the device's "token" that made it: a device draws at most
// the activity's "attendTimes" a day (the device counts too, but a device's count is its own to
// reset), and a claim is accepted only for a real prize a draw of the same device won and no claim has
// taken yet. A claim is kept with the winner's name and number; a prize's stock runs out.
#pragma once

#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

inline constexpr std::string_view kLotteryFile = "lottery.json";

class LotteryActivities : public RunRecord {
  public:
    explicit LotteryActivities(const RunRecordsSetup& setup);

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;

  private:
    struct Claim {
        std::string prizeId;
        std::string name;
        std::string phone;
    };
    struct Win {
        std::string token;  // of the device whose draw won it
        std::string prizeId;
    };
    struct DayCount {
        std::string day;  // the server's local date of the count
        std::int64_t draws = 0;
    };
    struct Activity {
        platform::Dictionary record;  // as the app gets it: without the seed and the stocks
        std::mt19937 generator;
        std::map<std::string, std::int64_t> stock;   // prize id → prizes left, for real prizes
        std::vector<Win> unclaimedWins;              // real prizes drawn and not yet claimed
        std::map<std::string, DayCount> drawsToday;  // device token → its draws of the day
        std::vector<Claim> claims;
    };

    Activity* activityWithId(const std::string& id);
    platform::Dictionary draw(Activity& activity, const std::string& token);
    // Counts one draw of the device today; false, counting nothing, when its allowance is used up.
    static bool takeDrawOfToday(Activity& activity, const std::string& token);
    platform::Dictionary claim(const ActionRequest& request);

    std::mutex mutex_;
    std::map<std::string, Activity> byTab_;
};

}  // namespace vorn::demo
