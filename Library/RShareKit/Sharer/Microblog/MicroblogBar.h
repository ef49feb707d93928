// The bar the microblog screens (compose screen and login pages) wear: the project's navigation-bar
// picture with a white title. Their back button is the application's (`ShareKitHost::backButton`).
#pragma once

#include "Platform/UI/NavigationBar.h"

namespace vorn::sharekit {

void skinMicroblogBar(platform::NavigationBar& bar);

}  // namespace vorn::sharekit
