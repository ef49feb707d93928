#include "Platform/UI/Toolbar.h"

namespace vorn::platform {

Toolbar::Toolbar(const Rect& frame) : View(frame), nextRightEdge_(frame.width() - kMargin) {
    setBackgroundColor(Color::rgba(0, 0, 0, 0.6));
}

void Toolbar::addTrailingButton(const std::shared_ptr<Button>& button) {
    const double left = nextRightEdge_ - kButtonWidth;
    button->setFrame({left, (bounds().height() - kButtonHeight) / 2, kButtonWidth, kButtonHeight});
    addSubview(button);
    nextRightEdge_ = left - kMargin;
}

}  // namespace vorn::platform
