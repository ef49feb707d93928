// Notifications the home module posts.
#pragma once

namespace vorn::home {

// A page that wants the whole height appears (object: true) or goes (false); both are posted, in this
// order, each time. Nothing in the system listens to them.
inline constexpr const char* kHideBottomBar20 = "Home_PageLayout20ViewControllerHideBottomBar";
inline constexpr const char* kHideBottomBar23 = "Home_PageLayout23ViewControllerHideBottomBar";

}  // namespace vorn::home
