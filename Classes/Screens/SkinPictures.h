// Pictures of the project's skin: a picture of the home layout's skin folder, a configured picture in a
// fixed folder, and the rules that choose between them for the navigation bar, the screen and menu
// backgrounds, the logo and list rows. A picture the bundle does not hold is none.
#pragma once

#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Platform/UI/Image.h"

namespace vorn::screens {

// The picture `name` in the skin folder of the home layout ("css/skin-0NN/images" or "css"), decoded no
// larger than it covers `shownAt` points of the screen (the whole screen when empty).
platform::ImagePtr skinImage(std::string_view name, platform::Size shownAt = {});
// The picture `name` under "www/<folder>" of the project bundle, decoded as `skinImage`.
platform::ImagePtr bundleImage(std::string_view name, std::string_view folder, platform::Size shownAt = {});

// The configured navigation-bar picture, or the skin's "nav-blue-bg.png" for none, "" or "default".
platform::ImagePtr navigationBarPicture();
// The same picture redrawn at 320 x 44 when its height is not 44.
platform::ImagePtr navigationBackground();
// A picture redrawn at 320 x 44 when its height is not 44; it keeps its name.
platform::ImagePtr fittedToNavigationBar(platform::ImagePtr picture);
// The home page's background, or the skin's "bg.png" when none is configured.
platform::ImagePtr homePageBackground();
// The configured background of a tab entry; no skin fallback.
platform::ImagePtr tabBackground(const std::string& tabId);
// The home menu's background, or the skin's "menubg.png" for none, "" or "default".
platform::ImagePtr menuBackground();
// The configured logo; the skin's "logo.png" for none, "skinLogo" or "default"; none for "".
platform::ImagePtr logo();
// The first of the skin's list-row pictures, stretchable below a 5-point top cap.
platform::ImagePtr cellBackground();

// Whether a configured picture name asks for the skin's own picture.
bool asksForSkin(const Text& configured);

}  // namespace vorn::screens
