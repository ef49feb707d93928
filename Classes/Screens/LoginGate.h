// The login gate of the tab bar, the "More" pages and the drawer menu: circle and mall-order screens
// need a logged-in member. While none is, the member centre's login screen is presented modally
// instead, and the member taps the entry again after logging in.
#pragma once

#include <string_view>

namespace vorn::screens {

// Whether a screen class needs a logged-in member ("Circle..." and "WJMarketModuleOrder...").
bool needsMember(std::string_view controllerClass);

// True when the entry may open. Otherwise presents the login screen (when a module registered it) and
// answers false.
bool passLoginGate(std::string_view controllerClass);

// Creates the member centre's login screen, configured from the first "Member" tab, and presents it in
// a presenting stack from the key window's root screen. False when it cannot be created or shown.
bool presentLoginScreen();

}  // namespace vorn::screens
