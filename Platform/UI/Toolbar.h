// A bar of buttons, in the platform's black translucent style: above the keyboard it holds an input's
// "done" button. Its buttons are laid out from its right edge, after a flexible space.
#pragma once

#include <memory>

#include "Platform/UI/Button.h"

namespace vorn::platform {

class Toolbar final : public View {
  public:
    static constexpr double kButtonWidth = 60;
    static constexpr double kButtonHeight = 30;
    static constexpr double kMargin = 10;

    explicit Toolbar(const Rect& frame);
    std::string_view kind() const override { return "Toolbar"; }

    // Puts `button` at the right, left of those already there, centred in the bar's height.
    void addTrailingButton(const std::shared_ptr<Button>& button);

  private:
    double nextRightEdge_;
};

}  // namespace vorn::platform
