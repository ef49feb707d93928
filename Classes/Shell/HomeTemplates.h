// The rules of the home templates that the root containers and the "More" pages share.
#pragma once

#include <cstdint>
#include <string>

namespace vorn::shell {

inline constexpr std::int64_t kTabBarTemplate = 1;
inline constexpr std::int64_t kHomeContainerTemplate = 2;
inline constexpr std::int64_t kDrawerTemplate = 3;
// The tab of the tab bar that becomes the "More" tab when the entries do not fit.
inline constexpr int kMoreTabIndex = 4;

// The home layouts with a home-page menu of their own ("layout14", "layout15", "layout16").
bool hasOwnHomeMenu(const std::string& homeLayout);
// "homePageMenuCount" of a home layout in the template profile; 0 when missing.
std::int64_t homePageMenuCount(const std::string& homeLayout);
// Whether the tab bar's fifth tab lists the remaining entries: with a home menu of its own once the tabs
// reach the menu count, otherwise once they exceed it.
bool moreConditionHolds(const std::string& homeLayout, std::int64_t menuCount, std::int64_t tabCount);

}  // namespace vorn::shell
