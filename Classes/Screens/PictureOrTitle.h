// Buttons a screen gives only a picture (the circle's publish button, the forms' list button, a row's
// call button): a bundle without the picture would leave them blank and a person could not find them,
// so they show a short title instead.
#pragma once

#include <string_view>

#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

namespace vorn::screens {

// The title a picture button shows without its picture: the language text of `key`, or `fallback` when
// the language table has none.
struct ButtonTitle {
    std::string_view key;
    std::string_view fallback;
};

// Shows `picture` on the button in `state` with no title; without a picture, the title (in a font that
// fits a small button) in its place.
void showPictureOrTitle(platform::Button& button, platform::ImagePtr picture, ButtonTitle title,
                        unsigned state = platform::ControlState::Normal);

}  // namespace vorn::screens
