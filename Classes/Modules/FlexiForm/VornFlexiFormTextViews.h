// The text fields of a form: one line for the kinds "text", "email" and "numeral", several lines for
// "textarea". The form screen becomes the delegate of the input, tells the view to take its value when
// editing ends, and asks it to validate before sending.
#pragma once

#include <memory>

#include "Classes/Modules/FlexiForm/VornFlexiFormBaseView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/Toolbar.h"

namespace vorn::form {

// What a one-line field holds.
enum FieldType : std::int32_t { kPlainTextField = 0, kEmailField = 1, kNumeralField = 2 };

// Whether `value` is an e-mail address as the forms accept it: letters and digits of any script, "_"
// and "-" in dot-separated pieces, none empty, on both sides of one "@".
bool isFormEmailAddress(std::string_view value);

// Common to both: the input, its keyboard bar with the Done button, and the value taken from it.
class VornFlexiFormTextInputView : public VornFlexiFormBaseView {
  public:
    void configureSendValue() override { sendValue_ = input().text(); }
    void resetView() override;
    void resignTextArea() override { input().resignFirstResponder(); }
    // The keyboard's bar over the input (its accessory view): a flexible space and the Done button.
    platform::Toolbar& keyboardToolbar() const { return *toolbar_; }
    platform::Button& doneButton() const { return *toolbar_->buttons().front(); }
    virtual void doneButtonAction() = 0;
    virtual platform::TextInput& input() const = 0;

  protected:
    using VornFlexiFormBaseView::VornFlexiFormBaseView;
    // Gives the input its box, font and keyboard bar; sizes the view around a box of that height.
    void placeInput(platform::TextInput& input, double boxHeight);

  private:
    std::shared_ptr<platform::Toolbar> toolbar_;
};

class VornFlexiFormFieldView final : public VornFlexiFormTextInputView {
  public:
    static constexpr double kBoxHeight = 40;

    static std::shared_ptr<VornFlexiFormFieldView> create(const Dictionary& record,
                                                          std::int32_t titlePosition);
    explicit VornFlexiFormFieldView(std::int32_t titlePosition);

    // Kind 2 switches to the number pad.
    void setFieldType(std::int32_t type);
    std::int32_t fieldType() const { return fieldType_; }
    std::string isValidateValue() override;
    void doneButtonAction() override { contentField_->resignFirstResponder(); }
    platform::TextField& contentField() const { return *contentField_; }
    platform::TextInput& input() const override { return *contentField_; }

  private:
    void createViews();
    std::string formatProblem() const;

    std::int32_t fieldType_ = kPlainTextField;
    std::shared_ptr<platform::TextField> contentField_;
};

class VornFlexiFormTextAreaView final : public VornFlexiFormTextInputView {
  public:
    static constexpr double kBoxHeight = 100;

    static std::shared_ptr<VornFlexiFormTextAreaView> create(const Dictionary& record,
                                                             std::int32_t titlePosition);
    explicit VornFlexiFormTextAreaView(std::int32_t titlePosition);

    // Within the limit the keyboard goes; above it an alert names the limit and editing goes on.
    void doneButtonAction() override;
    platform::TextView& contentView() const { return *contentView_; }
    platform::TextInput& input() const override { return *contentView_; }

  private:
    void createViews();

    std::shared_ptr<platform::TextView> contentView_;
};

}  // namespace vorn::form
