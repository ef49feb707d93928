/*
 * Handles typing and keyboard focus for text inputs. The window's first responder decides who has
 * the focus, while focusWindow_ remembers that window weakly so a field taken off it can still
 * give the focus up. Typing and deleting meet in replaceTail, which asks the delegate, changes the
 * text, then reports to the delegate and the targets.
 */
#include "Platform/UI/TextInput.h"

#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

// Tells the input's delegate and targets that its editing ended.
void endedEditing(TextInput& input) {
    if (TextInputDelegate* delegate = input.delegate()) {
        delegate->didEndEditing(input);
    }
    input.sendActions(ControlEvent::EditingDidEnd);
}

}  // namespace

std::string TextInput::displayedText() const {
    if (text_.empty()) {
        return placeholder_;
    }
    if (!secure_) {
        return text_;
    }
    // A secure field never shows what was typed.
    std::string dots;
    // One dot per character, not per byte: "né" is three bytes but gives two dots.
    for (std::size_t count = utf8Characters(text_).size(); count > 0; --count) {
        dots += "•";
    }
    return dots;
}

// Unlike typed edits, this asks no delegate and sends no action.
void TextInput::setText(std::string text) {
    text_ = std::move(text);
    selectedAll_ = false;
}

void TextInput::selectAll() {
    selectedAll_ = isFirstResponder() && !text_.empty();
}

bool TextInput::becomeFirstResponder() {
    Window* const holder = window();
    if (holder == nullptr || !editable_ || !isEnabled()) {
        return false;
    }
    if (isFirstResponder()) {
        return true;
    }
    // Asked before anything changes, so a refusal leaves the focus where it was.
    if (delegate_ != nullptr && !delegate_->shouldBeginEditing(*this)) {
        return false;
    }
    // The field that had the focus ends its editing first, as when a person taps from one field to the next;
    // the keyboard stays up.
    const std::shared_ptr<View> previous =
        holder->firstResponder() != nullptr ? holder->firstResponder()->shared_from_this() : nullptr;
    // Set before the previous field is told, so that field no longer counts as first responder in
    // its callbacks; the shared pointer above keeps it alive through them.
    holder->setFirstResponder(this);
    focusWindow_ = holder->weak_from_this();
    selectedAll_ = false;
    if (previous) {
        endedEditing(static_cast<TextInput&>(*previous));
    }
    if (delegate_ != nullptr) {
        delegate_->didBeginEditing(*this);
    }
    sendActions(ControlEvent::EditingDidBegin);
    return true;
}

bool TextInput::resignFirstResponder() {
    if (!isFirstResponder()) {
        return true;
    }
    focusWindow_.reset();
    selectedAll_ = false;
    window()->setFirstResponder(nullptr);
    endedEditing(*this);
    return true;
}

// Taken off the window (its screen left, say) while it had the focus: the keyboard goes with it.
void TextInput::didMoveToWindow() {
    Control::didMoveToWindow();
    const auto focused = std::static_pointer_cast<Window>(focusWindow_.lock());
    if (!focused || window() == focused.get()) {
        return;
    }
    focusWindow_.reset();
    selectedAll_ = false;
    // focusWindow_ is not cleared when another field takes the focus, so this check keeps a field
    // that already lost it from ending the newer one's editing.
    if (focused->holdsFocusOf(*this)) {
        focused->setFirstResponder(nullptr);
        endedEditing(*this);
    }
}

bool TextInput::isFirstResponder() const {
    const Window* const holder = window();
    return holder != nullptr && holder->firstResponder() == this;
}

// Replaces everything from byte offset start to the end, so edits happen only at the tail or on
// the whole text. False means nothing changed.
bool TextInput::replaceTail(std::size_t start, std::string_view replacement) {
    if (!editable_) {
        return false;
    }
    if (delegate_ != nullptr &&
        !delegate_->shouldChangeText(*this, start, text_.size() - start, replacement)) {
        return false;
    }
    text_.replace(start, text_.size() - start, replacement);
    selectedAll_ = false;
    if (delegate_ != nullptr) {
        delegate_->didChange(*this);
    }
    sendActions(ControlEvent::EditingChanged);
    return true;
}

bool TextInput::insertText(std::string_view typed) {
    if (typed == "\n" && !isMultiline()) {
        pressReturn();
        // False even when the return was accepted, as no text was inserted.
        return false;
    }
    return replaceTail(selectedAll_ ? 0 : text_.size(), typed);
}

bool TextInput::deleteBackward() {
    if (selectedAll_) {
        return replaceTail(0, {});
    }
    const auto characters = utf8Characters(text_);
    if (characters.empty()) {
        return false;
    }
    // Removes a whole UTF-8 character: for "né" the last one has two bytes, so start is 3 - 2 = 1
    // and "n" remains.
    return replaceTail(text_.size() - characters.back().size(), {});
}

bool TextInput::pressReturn() {
    if (isMultiline()) {
        // Cannot loop back here, since insertText calls pressReturn only for single-line inputs.
        return insertText("\n");
    }
    if (delegate_ != nullptr && !delegate_->shouldReturn(*this)) {
        return false;
    }
    sendActions(ControlEvent::EditingDidEndOnExit);
    return true;
}

}  // namespace vorn::platform
