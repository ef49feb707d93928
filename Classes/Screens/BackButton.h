// The back button of the shell's stacks: the skin's "back.png" at 32 x 32 when the skin has one, else the
// localised back text on the application's "nav_btn_back.png" at 49 x 29.
#pragma once

#include <functional>
#include <memory>

#include "Platform/UI/BarItems.h"
#include "Platform/UI/ViewController.h"

namespace vorn::screens {

struct BackButton {
    std::shared_ptr<platform::BarButtonItem> item;
    bool isText = false;  // the text variant, drawn without the skin's picture
};

BackButton makeBackButton(std::function<void()> action);

// Puts the back button on the screen's left, in place of the platform's own. Under home styles 0 and 3
// the text variant also clears the screen's back item.
void installBackButton(platform::ViewController& screen, std::function<void()> action);

}  // namespace vorn::screens
