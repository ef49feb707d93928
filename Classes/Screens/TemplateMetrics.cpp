/*
 * Looks up the home layout's name in the shared data and reads that layout's bar heights and type
 * from the template profile. The margins and yes-or-no answers are derived from these values at
 * each call, with nothing cached here.
 */
#include "Classes/Screens/TemplateMetrics.h"

#include <string>

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Config/VornConfigManager.h"

namespace vorn::screens {
namespace {

std::string homeLayout() {
    const auto& data = ScreenContext::shared().dataInfo();
    return data ? textOrEmpty(data->getHomePageLayout()) : std::string();
}

// Types 0 and 1 keep the tab bar below; the test is on the type taken as unsigned, so a negative type
// counts as "any other".
bool tabBarBelow() {
    // A type of -1 becomes the largest 64-bit value here and so fails the test.
    return static_cast<std::uint64_t>(templateType()) < 2;
}

}  // namespace

double templateTabBarHeight() {
    return platform::doubleValue(templateValue(homeLayout(), "tabBarHeight"));
}

double templateNavigationBarHeight() {
    return platform::doubleValue(templateValue(homeLayout(), "navigationBarHeight"));
}

std::int64_t templateType() {
    return platform::integerValue(templateValue(homeLayout(), "templateType"));
}

double templateTopMargin() {
    // With a tab bar of 49 and a navigation bar of 44, type 1 gives 44 on top and 49 below; type 5
    // gives 93 and 0.
    return tabBarBelow() ? templateNavigationBarHeight()
                         : templateTabBarHeight() + templateNavigationBarHeight();
}

double templateBottomMargin() {
    return tabBarBelow() ? templateTabBarHeight() : 0;
}

double specialBottomMargin() {
    const std::string layout = homeLayout();
    return layout == "layout23" || layout == "layout20" ? -44 : 0;
}

bool homePageStandsAlone() {
    const std::int64_t type = templateType();
    return type < 1 || type > 3;
}

bool homeLayoutKeepsBottomBar() {
    const std::string layout = homeLayout();
    return layout == "layout14" || layout == "layout15" || layout == "layout16";
}

}  // namespace vorn::screens
