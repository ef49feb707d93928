// Windows: the root of a view tree, holding the root screen and the text input that takes typing.
#pragma once

#include <memory>

#include "Platform/UI/View.h"

namespace vorn::platform {

class TextInput;
class ViewController;

class Window : public View {
  public:
    // A window fills the main screen unless given a frame.
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;

    std::string_view kind() const override { return "Window"; }

    // The root screen's view fills the window; while the window is visible the root screen hears
    // its appearance.
    void setRootViewController(std::shared_ptr<ViewController> controller);
    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    // Makes this the application's key window, shows it and lets the root screen appear.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return visible_; }

    // The focused input, while it is still alive and in this window.
    TextInput* firstResponder() const;
    // The keyboard rises when an input takes the focus while none had it and goes when the focus ends
    // (Keyboard.h).
    void setFirstResponder(TextInput* input);
    // Ends editing of whatever input has the focus.
    void endEditing();

  private:
    std::shared_ptr<ViewController> root_;
    std::weak_ptr<View> firstResponder_;
    bool visible_ = false;
};

}  // namespace vorn::platform
