// What `push` answers after "push delivered": where the application routed the push, as it announced
// it (PushRoutingAnnouncement.h), saying what was stored and what the person was shown.
#pragma once

#include <string>

#include "Classes/Screens/PushRoutingAnnouncement.h"

namespace vorn::runtime {

// For instance `no tab of the application takes tabID "9999"; nothing was stored or shown`, or
// `stored in the messages of "消息"; a prompt asks whether to open their list`.
std::string pushRouteAnswer(const screens::PushRouted& routed);

}  // namespace vorn::runtime
