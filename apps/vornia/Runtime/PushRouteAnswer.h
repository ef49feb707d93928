// What `push` answers after "push delivered": where the application routed the push, as it announced
// it (PushRoutingAnnouncement.h), saying what was stored and what the person was shown; and what a
// message for a tab brought forward, told as it comes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Platform/Foundation/Value.h"

namespace vorn::runtime {

// The most a push's payload carries, as the JSON the push service sends: it refuses a longer one, which
// never reaches the phone.
inline constexpr std::size_t kLongestPushPayload = 4096;

// Why the push service refuses the payload; none when it takes it.
std::optional<std::string> pushRefusal(const platform::Dictionary& payload);

// For instance `no tab of the application takes tabID "9999"; nothing was stored or shown`, or
// `stored in the messages of "消息"; a prompt asks whether to open their list`.
std::string pushRouteAnswer(const screens::PushRouted& routed);

// What the console tells as a message for a tab brings it forward: `brought the tab "客服" forward`, and
// for an entry of the "More" page `"预约" opens on the tab "更多" in a moment`, then `opened "预约" on the
// tab "更多"`.
std::string broughtForwardAnswer(const screens::BroughtForward& forward);

}  // namespace vorn::runtime
