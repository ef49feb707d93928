#include "Platform/UI/Toolbar.h"

namespace vorn::platform {

Toolbar::Toolbar(const Rect& frame) : View(frame), nextRightEdge_(frame.width() - kMargin) {
    setBackgroundColor(Color::rgba(0, 0, 0, 0.6));
}

std::shared_ptr<Toolbar> Toolbar::keyboardBar(const std::string& title, std::function<void()> action) {
    auto toolbar = std::make_shared<Toolbar>(Rect{0, 0, kKeyboardBarWidth, kKeyboardBarHeight});
    auto button = std::make_shared<Button>(ButtonType::Custom, Rect{});
    button->setTitle(title);
    // The button lives on the bar its owner keeps, so the action holds nothing of the owner but `action`.
    button->addTarget(toolbar.get(), ControlEvent::TouchUpInside,
                      [action = std::move(action)](Control&) { action(); });
    toolbar->addTrailingButton(button);
    return toolbar;
}

void Toolbar::addTrailingButton(const std::shared_ptr<Button>& button) {
    const double left = nextRightEdge_ - kButtonWidth;
    button->setFrame({left, (bounds().height() - kButtonHeight) / 2, kButtonWidth, kButtonHeight});
    addSubview(button);
    buttons_.push_back(button);
    nextRightEdge_ = left - kMargin;
}

}  // namespace vorn::platform
