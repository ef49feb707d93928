// The demo's lottery activities: "lottery.json" in the fixtures folder lists each activity under the tab
// that shows it, with its prizes and the seed of its draws:
//
//   {"<customizetabId>": {"id": "...", "reason": 1, "attendTimes": 3, "drawSeed": 5,
//                         "drawPrizes": [{"id": "...", "name": "...", "win": true, "stock": 5}, ...], ...}}
//
// Draws are made by a generator seeded from the activity, so a walk through the demo meets the same
// prizes every run. A drawn real prize waits to be claimed; a claim names the drawn prize and is kept
// with the winner's name and number, so a prize is claimed once and its stock runs out.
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
    struct Activity {
        platform::Dictionary record;  // as the app gets it: without the seed and the stocks
        std::mt19937 generator;
        std::map<std::string, std::int64_t> stock;  // prize id → prizes left, for real prizes
        std::vector<std::string> unclaimedWins;     // prize ids drawn and not yet claimed
        std::vector<Claim> claims;
    };

    Activity* activityWithId(const std::string& id);
    platform::Dictionary draw(Activity& activity);
    platform::Dictionary claim(const ActionRequest& request);

    std::mutex mutex_;
    std::map<std::string, Activity> byTab_;
};

}  // namespace vorn::demo
