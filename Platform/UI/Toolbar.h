// A bar of buttons, in the platform's black translucent style: above the keyboard it holds an input's
// "done" button. Its buttons are laid out from its right edge, after a flexible space.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Button.h"

namespace vorn::platform {

class Toolbar final : public View {
  public:
    static constexpr double kButtonWidth = 60;
    static constexpr double kButtonHeight = 30;
    static constexpr double kMargin = 10;

    static constexpr double kKeyboardBarWidth = 320;
    static constexpr double kKeyboardBarHeight = 40;

    explicit Toolbar(const Rect& frame);
    // The bar an input carries above the keyboard: 320 × 40, a flexible space and one button titled
    // `title` that runs `action`.
    static std::shared_ptr<Toolbar> keyboardBar(const std::string& title, std::function<void()> action);
    std::string_view kind() const override { return "Toolbar"; }

    // Puts `button` at the right, left of those already there, centred in the bar's height.
    void addTrailingButton(const std::shared_ptr<Button>& button);
    // The buttons in the order they were added, the rightmost first.
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

  private:
    double nextRightEdge_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace vorn::platform
