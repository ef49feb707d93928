#include "Platform/UI/Window.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/ViewController.h"

namespace vorn::platform {

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame) : View(frame) {}

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (root_ == controller) {
        return;
    }
    if (root_) {
        if (visible_) {
            root_->beginAppearanceTransition(false, false);
        }
        root_->view()->removeFromSuperview();
        if (visible_) {
            root_->endAppearanceTransition();
        }
    }
    root_ = std::move(controller);
    if (!root_) {
        return;
    }
    if (visible_) {
        root_->beginAppearanceTransition(true, false);
    }
    root_->view()->setFrame(bounds());
    insertSubview(root_->view(), 0);
    if (visible_) {
        root_->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible() {
    Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
    if (visible_) {
        return;
    }
    setHidden(false);
    if (root_) {
        root_->beginAppearanceTransition(true, false);
        visible_ = true;
        root_->endAppearanceTransition();
    } else {
        visible_ = true;
    }
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow().get() == this;
}

TextInput* Window::firstResponder() const {
    const auto focused = firstResponder_.lock();
    return focused && focused->isDescendantOf(*this) ? dynamic_cast<TextInput*>(focused.get()) : nullptr;
}

void Window::setFirstResponder(TextInput* input) {
    const bool keyboardWasUp = firstResponder() != nullptr;
    firstResponder_ = input != nullptr ? input->weak_from_this() : std::weak_ptr<View>();
    if (keyboardWasUp != (input != nullptr)) {
        announceKeyboard(*this, input != nullptr);
    }
}

void Window::endEditing() {
    if (TextInput* focused = firstResponder()) {
        focused->resignFirstResponder();
    }
}

}  // namespace vorn::platform
