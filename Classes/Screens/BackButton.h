// The way back of every screen: the skin's "back.png" when the skin has one, else the localised back
// text on the application's "nav_btn_back.png" at 49 x 29, so that a skin without the picture still
// leaves a person a way out.
#pragma once

#include <functional>
#include <memory>

#include "Platform/UI/BarItems.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ViewController.h"

namespace vorn::screens {

// Dresses `button` as the way back. With the skin's picture it keeps its frame; with the text it takes
// 49 x 29 at its origin. Answers whether it took the text.
bool dressAsBackButton(platform::Button& button);

// Whether `view` wears the back button's dressing (either variant), whoever made it: how the console
// knows the way back of a screen that draws its own top bar.
bool wearsBackDressing(const platform::View& view);

struct BackButton {
    std::shared_ptr<platform::BarButtonItem> item;
    bool isText = false;  // the text variant, drawn without the skin's picture
};

// A bar button that shows touch and calls `action`: the skin's picture at 32 x 32, or the text.
BackButton makeBackButton(std::function<void()> action);

// Puts the back button on the screen's left, in place of the platform's own. Under home styles 0 and 3
// the text variant also clears the screen's back item.
void installBackButton(platform::ViewController& screen, std::function<void()> action);

}  // namespace vorn::screens
