/*
 * Ties a root screen, the focused input, the keyboard and the stacking of dialogs to one window.
 * Showing the window or changing its root brackets the change with the root's appearance calls.
 * Moving the focus first puts the keyboard and accessory bar in place or takes them away, then
 * announces what changed by comparing with the state before. Whenever subviews are reordered,
 * dialogs are raised above the page and the keyboard above the dialogs. The focus is held weakly,
 * so an input may die while it has it.
 */
#include "Platform/UI/Window.h"

#include <vector>

#include "Platform/UI/Application.h"
#include "Platform/UI/ChoicePanel.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/OverlayDialog.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/ViewController.h"

namespace vorn::platform {

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame) : View(frame) {}

// The screens a window takes down with it find no focused input: the focus is gone before its views go.
Window::~Window() {
    firstResponder_.reset();
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (root_ == controller) {
        return;
    }
    if (root_) {
        if (visible_) {
            // The old screen's view is removed between the begin and end calls, and only a visible
            // window sends them.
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
    // Index 0 puts the page behind whatever the window already holds, such as dialogs or the
    // keyboard.
    insertSubview(root_->view(), 0);
    if (visible_) {
        root_->endAppearanceTransition();
    }
}

void Window::didReorderSubviews() {
    if (raisingDialogs_) {
        return;
    }
    // Bringing a subview to the front is itself a reordering; the flag keeps the calls below from
    // starting this work again.
    raisingDialogs_ = true;
    std::vector<std::shared_ptr<View>> dialogs;
    for (const std::shared_ptr<View>& subview : subviews()) {
        if (dynamic_cast<const ChoicePanel*>(subview.get()) != nullptr ||
            dynamic_cast<const OverlayDialog*>(subview.get()) != nullptr) {
            dialogs.push_back(subview);
        }
    }
    // Collected beforehand because raising changes the list being read. Raising them in turn keeps
    // their order: page, A, banner, B becomes page, banner, A, B.
    for (const std::shared_ptr<View>& dialog : dialogs) {
        bringSubviewToFront(*dialog);
    }
    // The keys and the bar above them stand over everything, alerts included, as the phone's keyboard does.
    for (const std::shared_ptr<View>& keys : {std::static_pointer_cast<View>(keyboard_), shownAccessory_}) {
        if (keys && keys->superview() == this) {
            bringSubviewToFront(*keys);
        }
    }
    raisingDialogs_ = false;
}

void Window::makeKeyAndVisible() {
    // Needs the window to be owned by a shared_ptr. A window already visible still becomes key,
    // but its root gets no second appearance.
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
    // An input moved out of the window keeps the stored focus but is not reported here;
    // holdsFocusOf leaves out that check.
    return focused && focused->isDescendantOf(*this) ? dynamic_cast<TextInput*>(focused.get()) : nullptr;
}

bool Window::holdsFocusOf(const TextInput& input) const {
    return firstResponder_.lock().get() == &input;
}

void Window::setFirstResponder(TextInput* input) {
    // Read before showKeyboard, which changes the answer.
    const bool keyboardWasUp = keyboard() != nullptr;
    firstResponder_ = input != nullptr ? input->weak_from_this() : std::weak_ptr<View>();
    showKeyboard(input);
    if (input == nullptr) {
        if (keyboardWasUp) {
            // The accessory is already gone here, so its height comes from the last announced
            // frame: with a bar of 44, that height less the keyboard's own leaves 44.
            announceKeyboard(KeyboardChange::Hides,
                             keyboardFrame(*this, false, announcedKeyboard_.height() - kKeyboardHeight));
        }
        return;
    }
    const Rect before = announcedKeyboard_;
    announcedKeyboard_ = keyboardFrame(*this, true, shownAccessory_ ? shownAccessory_->frame().height() : 0);
    if (!keyboardWasUp) {
        announceKeyboard(KeyboardChange::Shows, announcedKeyboard_);
    } else if (announcedKeyboard_ != before) {
        announceKeyboard(KeyboardChange::Resizes, announcedKeyboard_);
    }
}

const KeyboardView* Window::keyboard() const {
    return keyboard_ && keyboard_->superview() == this ? keyboard_.get() : nullptr;
}

// The keyboard in front along the bottom edge and the input's accessory on top of it; both go without
// an input.
void Window::showKeyboard(TextInput* input) {
    const std::shared_ptr<View> accessory = input != nullptr ? input->inputAccessoryView() : nullptr;
    // An accessory shared by the old and the new input stays in place.
    if (shownAccessory_ && shownAccessory_ != accessory) {
        shownAccessory_->removeFromSuperview();
    }
    shownAccessory_ = accessory;
    if (input == nullptr) {
        if (keyboard_) {
            keyboard_->removeFromSuperview();
        }
        return;
    }
    if (!keyboard_) {
        // Made on first use and kept when taken down, so being up is judged by its superview, not
        // by the pointer.
        keyboard_ = std::make_shared<KeyboardView>();
    }
    const Rect frame = keyboardFrame(*this, true);
    keyboard_->setFrame(frame);
    addSubview(keyboard_);
    if (accessory) {
        const Size size = accessory->frame().size;
        // Keeps the accessory's own size and sets its bottom on the keyboard's top: a keyboard at
        // y 264 and a bar of 44 give y 220.
        accessory->setFrame({0, frame.y() - size.height, size.width, size.height});
        addSubview(accessory);
    }
}

void Window::endEditing() {
    if (TextInput* focused = firstResponder()) {
        focused->resignFirstResponder();
    }
}

}  // namespace vorn::platform
