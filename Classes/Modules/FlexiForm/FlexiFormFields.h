// The kinds of a form's field records and the view each kind makes. The form screens walk the records in
// order and place what this gives them: the value-carrying fields here, the intro rows and text blocks
// by the screen itself (they gather in one group and carry no value).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "Classes/Modules/FlexiForm/VornFlexiFormBaseView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormDelegate.h"

namespace vorn::form {

// The kind texts in their fixed order; a record's kind is the position of its "inputType" here.
inline constexpr std::array<std::string_view, 11> kInputTypeList{
    "intro_button", "intro_form", "text",  "date", "checkbox", "radio",
    "textarea",     "camera",     "email", "time", "numeral"};

enum FieldKind : std::size_t {
    kIntroButton = 0,
    kIntroForm = 1,
    kText = 2,
    kDate = 3,
    kCheckbox = 4,
    kRadio = 5,
    kTextarea = 6,
    kCamera = 7,
    kEmail = 8,
    kTime = 9,
    kNumeral = 10
};

// The kind of a record; none for a kind the form does not know.
std::optional<FieldKind> fieldKindOf(const Dictionary& record);

// Where each kind's title stands: layout 1 puts every title beside its input, layout 2 only the text
// field's, the others above theirs.
struct FieldLayout {
    std::int32_t textTitlePosition = kTitleLeft;
    std::int32_t otherTitlePosition = kTitleLeft;
    std::int32_t titlePositionFor(FieldKind kind) const {
        return kind == kText ? textTitlePosition : otherTitlePosition;
    }
};

// The view of a value-carrying kind (text to numeral), told to report to `delegate`; none for the intro
// kinds.
std::shared_ptr<VornFlexiFormBaseView> makeFieldView(const Dictionary& record, FieldKind kind,
                                                     const FieldLayout& layout,
                                                     VornFlexiFormDelegate* delegate);

}  // namespace vorn::form
