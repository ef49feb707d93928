// Windows: the root of a view tree, holding the root screen and the text input that takes typing.
#pragma once

#include <memory>

#include "Platform/UI/View.h"

namespace vorn::platform {

class KeyboardView;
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
    // Whether `input` was the last to take the focus, whether or not it is still in this window.
    bool holdsFocusOf(const TextInput& input) const;
    // The keyboard rises when an input takes the focus while none had it and goes when the focus ends
    // (Keyboard.h); the focused input's accessory view stands just above it.
    void setFirstResponder(TextInput* input);
    // The keyboard's keys while it is up; none while it is down.
    const KeyboardView* keyboard() const;
    // Ends editing of whatever input has the focus.
    void endEditing();

  protected:
    // Alerts, action sheets and dialogs laid over the window stay above every other view of it but the
    // keyboard and its bar, in the order they came, whatever is added, turned or brought forward after
    // them, as a phone shows them.
    void didReorderSubviews() override;

  private:
    void showKeyboard(TextInput* input);

    std::shared_ptr<ViewController> root_;
    std::weak_ptr<View> firstResponder_;
    std::shared_ptr<KeyboardView> keyboard_;
    std::shared_ptr<View> shownAccessory_;
    // The keyboard's frame as last announced, its accessory included.
    Rect announcedKeyboard_;
    bool visible_ = false;
    bool raisingDialogs_ = false;
};

}  // namespace vorn::platform
