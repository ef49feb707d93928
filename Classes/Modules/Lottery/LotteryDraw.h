// What both lottery pages share of the server's lottery activity: its three actions, and how the
// activity, draw and claim replies read. The server decides what is won; the device only counts how
// often it played each activity today (VornLotteryDao).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::lottery {

using platform::Dictionary;

inline constexpr const char* kActivityAction = "wechat_getDrawActivity.action";
inline constexpr const char* kDrawAction = "wechat_drawing.action";
inline constexpr const char* kClaimAction = "wechat_addDrawRecord.action";

// The activity's state (`reason`); a missing one reads as 0, which each page reads its own way.
enum ActivityState : int { kRunning = 1, kNotStarted = 2, kEnded = 3 };

// A draw reply whose `status` says no draw was made.
enum DrawStatus : int { kPrizeDrawnOut = 1, kActivityEnded = 2 };

// The `result` that says no prize is left.
inline constexpr const char* kNoPrizeLeft = "NoDrawprice";
// The claim `result` that says the prize has run out.
inline constexpr const char* kClaimRunOut = "over";

inline constexpr const char* kPlaysUsedUpText = "您今天的抽奖次数已经用完，请明天再来!";
// When the day's count cannot be read, no draw is made: it could not be counted.
inline constexpr const char* kPlaysUnreadableText = "今天的抽奖次数暂时无法读取，请稍后再试";
inline constexpr const char* kPrizeDrawnOutText = "很抱歉，该奖品已被抽完！";
inline constexpr const char* kDefaultClaimPrompt = "填写以下信息,以便客服联系您!";
// A prize won in a play the device could not count (no database): the prize is still the person's.
inline constexpr const char* kWonUncountedText = "本次抽奖未能计入今天的次数，奖品仍可领取";

// The activity's id as text: the `drawActivityId` of its draws.
std::string activityIdOf(const Dictionary& activity);

// The key the day's plays of the activity are counted under: its id, or, for an activity the server
// sent without one, a key of the tab it belongs to, so the daily limit holds all the same.
std::string playCountKeyOf(const Dictionary& activity, const std::string& tabId);

// What to tell the person of a claim reply: the server's `result`, but for a prize that has run out
// ("over") the page's own words.
std::string claimOutcomeText(const Dictionary& claimReply);

// The reply's `result` when it is a text that is not blank: the server made no draw and says why.
// A missing, null or blank `result` means a draw was made.
std::optional<std::string> refusalOf(const Dictionary& drawReply);

// A draw's or a claim's parameters with the device's "token" (when it has one), by which the server
// keeps each device's draws of the day and takes a claim only from the device whose draw won the prize.
Dictionary withDeviceToken(Dictionary parameters);

// Whether the reply is a dictionary with something in it.
bool isFilled(const Dictionary& reply);

// A message alert (no title, one "CONFIRM_STRING" button) whose button runs `then` while `owner` lives.
void showMessage(std::weak_ptr<const void> owner, const std::string& message,
                 std::function<void()> then = {});

// A won prize is claimed whether or not its play was counted: the server drew it. When the play could
// not be counted the person is told first, and the claim dialog (`openClaim`) opens once that is read.
void claimWonPrize(bool playCounted, std::weak_ptr<const void> owner, std::function<void()> openClaim);

// The progress overlay with "LOADING_STRING" while a request of a page runs, and its end.
void showLoading();
void hideLoading();

}  // namespace vorn::lottery
