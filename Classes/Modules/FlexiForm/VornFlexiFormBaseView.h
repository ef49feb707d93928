// The common base of every form field that carries a value: the field's title with a red star when it
// must be filled, its length limit, its options, the value it sends and the answers to the form screen's
// validation questions, each a message ready to show (the empty text when the value is acceptable).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Label.h"

namespace vorn::form {

using platform::Dictionary;

// Where a field's title stands: on its own row above the input, or at the input's left.
enum TitlePosition : std::int32_t { kTitleAbove = 0, kTitleLeft = 1 };

class VornFlexiFormBaseView : public platform::View {
  public:
    static constexpr double kViewWidth = 320;
    static constexpr double kTitleRowHeight = 30;

    explicit VornFlexiFormBaseView(std::int32_t titlePosition);

    // Reads "inputLabel", "inputRequired" and "inputLimitLen"; shows the title and, for a required
    // field, the star.
    void configureTitle(const Dictionary& record);
    // Appends the parts of `inputValue` between underscores (empty parts included) to the options.
    void parseInputValue(const std::string& inputValue);

    // Copies the field's current value into the send value (base: the empty text).
    virtual void configureSendValue() { sendValue_ = std::string(); }
    // Empties the field (base: no send value).
    virtual void resetView() { sendValue_.reset(); }
    // Ends the editing of the field's text input; only text fields have one.
    virtual void resignTextArea() {}
    // The text rule: required values must be there and within the limit; an optional empty value
    // becomes two blanks.
    virtual std::string isValidateValue();
    // "%@不能为空" for a required field without a value.
    std::string isValidateChoseValue() const;
    std::string isRequiredNullValue() const { return isValidateChoseValue(); }
    bool isValidateValueLength() const;
    bool isRequiredValue() const { return isValueRequired_; }
    // The length limit; none when the record gives no positive limit.
    std::optional<std::int32_t> getMaxValueLength() const { return maxValueLength_; }

    // The options joined with "_", skipping leading empty ones; none for no option.
    static std::optional<std::string> pareseValueList(const std::vector<std::string>& items);

    const std::string& title() const { return title_; }
    platform::Label& titleLable() const { return *titleLable_; }
    platform::Label* starLabel() const { return starLabel_.get(); }
    std::int32_t titlePosition() const { return titlePosition_; }
    const std::vector<std::string>& valueList() const { return valueList_; }
    const std::optional<std::string>& sendValue() const { return sendValue_; }
    void setSendValue(std::optional<std::string> value) { sendValue_ = std::move(value); }

  protected:
    // Where the input stands: at x 80 beside the title, or under the title's row.
    platform::Rect inputFrame(double height) const;
    // The view's own height for an input of that height.
    double heightForInput(double inputHeight) const;
    void setHeight(double height);
    std::string emptyMessage() const;
    std::string lengthMessage() const;
    std::string formatMessage() const;
    bool hasNoValue() const { return !sendValue_ || sendValue_->empty(); }

    std::vector<std::string> valueList_;
    std::optional<std::string> sendValue_;

  private:
    void showStar();

    std::int32_t titlePosition_;
    std::string title_;
    bool isValueRequired_ = false;
    std::optional<std::int32_t> maxValueLength_;
    std::shared_ptr<platform::Label> titleLable_;
    std::shared_ptr<platform::Label> starLabel_;
};

// The colours of the form's fields.
platform::Color inputGrey();          // input boxes and unchosen options, 248/255
platform::Color lightGrey();          // borders and separators
platform::Color darkGrey();           // typed and picked values
platform::Color unchosenTitleGrey();  // option titles not chosen, 176/255
platform::Color red();
// Gives a view the rounded light grey box look of the inputs.
void styleInputBox(platform::View& box, double borderWidth, double cornerRadius);

}  // namespace vorn::form
