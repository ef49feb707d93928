// Values of the home layout's entry in the template profile "config" ("Templates"), read at each call so
// that they follow the profile in force. A missing entry or key reads as 0.
#pragma once

#include <cstdint>

namespace vorn::screens {

double templateTabBarHeight();
double templateNavigationBarHeight();
std::int64_t templateType();

// Insets of a screen's content under the home template: the navigation bar on top and the tab bar
// below for template types 0 and 1; both bars on top and nothing below for any other type.
double templateTopMargin();
double templateBottomMargin();
// -44 for the home layouts "layout20" and "layout23", whose content reaches under the bar; else 0.
double specialBottomMargin();
// Whether the home layout is "layout14", "layout15" or "layout16", whose module screens keep the bottom
// margin of the bar below them.
// Whether the home page is the whole application: a template type other than the tab bar's, the home
// container's and the drawer's (1 to 3), so no tab bar lies below it and no navigation bar over it.
bool homePageStandsAlone();
bool homeLayoutKeepsBottomBar();

}  // namespace vorn::screens
