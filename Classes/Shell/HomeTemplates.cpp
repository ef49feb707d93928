/*
 * Decides from a layout's name and its template profile when the home entries overflow into
 * "More".
 */
#include "Classes/Shell/HomeTemplates.h"

#include "Classes/Vornia_Foundation/Config/VornConfigManager.h"

namespace vorn::shell {

bool hasOwnHomeMenu(const std::string& homeLayout) {
    return homeLayout == "layout14" || homeLayout == "layout15" || homeLayout == "layout16";
}

std::int64_t homePageMenuCount(const std::string& homeLayout) {
    return platform::integerValue(templateValue(homeLayout, "homePageMenuCount"));
}

// With a menu count of 5, five tabs hold for "layout14" (5 >= 5) but not for "layout24" (5 > 5).
bool moreConditionHolds(const std::string& homeLayout, std::int64_t menuCount, std::int64_t tabCount) {
    return hasOwnHomeMenu(homeLayout) ? tabCount >= menuCount : tabCount > menuCount;
}

}  // namespace vorn::shell
