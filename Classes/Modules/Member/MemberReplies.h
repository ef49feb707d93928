// The member screens read the server's answers by the shared rules of the screens.
#pragma once

#include "Classes/Screens/ServerReplies.h"

namespace vorn::member {

using screens::isFilledReply;
using screens::kStatusSuccess;
using screens::refusalText;
using screens::replyStatus;

}  // namespace vorn::member
