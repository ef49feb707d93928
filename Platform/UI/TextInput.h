// Text fields and text views: editable text that takes typing while it is the window's first
// responder. Typing goes through the delegate's veto and sends the editing events. An input that
// leaves its window while it has the focus gives it up, as it ends editing.
#pragma once

#include <memory>

#include "Platform/UI/Control.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

namespace vorn::platform {

class TextInput;

class TextInputDelegate {
  public:
    virtual ~TextInputDelegate() = default;
    virtual bool shouldBeginEditing(TextInput& /*input*/) { return true; }
    virtual void didBeginEditing(TextInput& /*input*/) {}
    virtual void didEndEditing(TextInput& /*input*/) {}
    // `range` is (start, length) in bytes of the current text.
    virtual bool shouldChangeText(TextInput& /*input*/, std::size_t /*start*/, std::size_t /*length*/,
                                  std::string_view /*replacement*/) {
        return true;
    }
    virtual void didChange(TextInput& /*input*/) {}
    // The return key of a text field; answering true lets the field end editing.
    virtual bool shouldReturn(TextInput& /*input*/) { return true; }
};

enum class KeyboardType { Default, NumberPad, PhonePad, EmailAddress, Url, DecimalPad };

class TextInput : public Control {
  public:
    using Control::Control;

    std::string displayedText() const override;

    const std::string& text() const { return text_; }
    // Setting the text drops the selection.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) { secure_ = secure; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    KeyboardType keyboardType() const { return keyboard_; }
    void setKeyboardType(KeyboardType type) { keyboard_ = type; }
    // What the window shows just above the keyboard while this input has the focus (a bar with a
    // "done" button, say); none by default.
    const std::shared_ptr<View>& inputAccessoryView() const { return accessory_; }
    void setInputAccessoryView(std::shared_ptr<View> accessory) { accessory_ = std::move(accessory); }
    void setDelegate(TextInputDelegate* delegate) { delegate_ = delegate; }
    TextInputDelegate* delegate() const { return delegate_; }

    // Focus: the window that holds the input keeps it as first responder.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

    // The selection: none (the caret stands at the end of the text) or the whole text, which the next
    // key typed or deleted replaces. Taking or giving up the focus drops it; a focused input with text
    // can select it all (its delegate does so when editing begins, say).
    bool hasSelectedAll() const { return selectedAll_; }
    void selectAll();

    // Typing at the caret, as the keyboard does (over the selection when there is one); answers whether
    // the text changed.
    bool insertText(std::string_view typed);
    bool deleteBackward();
    // The return key: a text view takes a line break through its editing path; a text field asks its
    // delegate whether it may return and, when it may, sends EditingDidEndOnExit (the delegate ends the
    // editing itself, as it does on the phone, or keeps the keyboard up). Answers whether the key was
    // taken: the line break went in, or the field returned.
    bool pressReturn();

  protected:
    virtual bool isMultiline() const = 0;
    void didMoveToWindow() override;

  private:
    bool replaceTail(std::size_t start, std::string_view replacement);

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool secure_ = false;
    bool editable_ = true;
    bool selectedAll_ = false;
    KeyboardType keyboard_ = KeyboardType::Default;
    TextInputDelegate* delegate_ = nullptr;
    std::shared_ptr<View> accessory_;
    // The window in which this input has the focus, so that leaving it gives the focus up.
    std::weak_ptr<View> focusWindow_;
};

class TextField final : public TextInput {
  public:
    using TextInput::TextInput;
    std::string_view kind() const override { return "TextField"; }

  protected:
    bool isMultiline() const override { return false; }
};

class TextView final : public TextInput {
  public:
    using TextInput::TextInput;
    std::string_view kind() const override { return "TextView"; }

  protected:
    bool isMultiline() const override { return true; }
};

}  // namespace vorn::platform
