// The check of every action that needs a member (a favourite, a report, a comment): true for a
// logged-in member; otherwise the member centre's login prompt is presented (a placeholder while no
// module registered it) and the member repeats the action after logging in.
#pragma once

namespace vorn::screens {

bool requireMember();

}  // namespace vorn::screens
