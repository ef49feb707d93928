/*
 * Holds the text inputs of a form and checks what was typed in them. Each create function reads
 * the title and then builds the view, where placeInput gives the input its box, its keyboard bar
 * and the height of the view. Validation of a one-line field reads sendValue_ rather than the
 * input, so configureSendValue has to run first. The check returns a message for the user, or an
 * empty string when the value is accepted.
 */
#include "Classes/Modules/FlexiForm/VornFlexiFormTextViews.h"

#include <cwctype>
#include <locale>

#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Utf8.h"
#include "Platform/UI/AlertView.h"

namespace vorn::form {
namespace {

// Letters and digits of every script, by the classification of the C.UTF-8 locale; without that locale
// every character beyond ASCII counts as a letter.
bool isLetterOrDigit(char32_t code) {
    // ASCII is settled here, which also keeps the argument within the range std::isalnum accepts.
    if (code < 0x80) {
        return std::isalnum(static_cast<int>(code)) != 0;
    }
    // The locale is looked up once, on the first character beyond ASCII, and the result is kept,
    // including a failed lookup as null.
    static const std::locale* const utf8 = []() -> const std::locale* {
        try {
            static const std::locale locale("C.UTF-8");
            return &locale;
        } catch (const std::runtime_error&) {
            return nullptr;
        }
    }();
    // The fallback still refuses U+FFFD, the Unicode replacement character.
    if (utf8 == nullptr) {
        return code != 0xFFFD;
    }
    return std::use_facet<std::ctype<wchar_t>>(*utf8).is(std::ctype_base::alnum, static_cast<wchar_t>(code));
}

bool isAddressPiece(std::string_view piece) {
    if (piece.empty()) {
        return false;
    }
    for (std::size_t index = 0; index < piece.size();) {
        const platform::Utf8Character character = platform::utf8CharacterAt(piece, index);
        const char32_t code = character.codePoint;
        if (code != U'_' && code != U'-' && !isLetterOrDigit(code)) {
            return false;
        }
        // Steps by the character's length in bytes, so a letter of several bytes is tested as one
        // code point.
        index += character.length;
    }
    return true;
}

bool isDottedName(std::string_view text) {
    for (const std::string& piece : platform::split(text, ".")) {
        if (!isAddressPiece(piece)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isFormEmailAddress(std::string_view value) {
    const std::size_t at = value.find('@');
    if (at == std::string_view::npos || value.find('.') == std::string_view::npos) {
        return false;
    }
    return isDottedName(value.substr(0, at)) && isDottedName(value.substr(at + 1));
}

void VornFlexiFormTextInputView::placeInput(platform::TextInput& input, double boxHeight) {
    input.setFrame(inputFrame(boxHeight));
    input.setFont(platform::Font::systemFont(14));
    input.setTextColor(darkGrey());
    styleInputBox(input, 0.3, 3);
    setHeight(heightForInput(boxHeight));
    // The bar's button calls the virtual doneButtonAction, so each kind of input decides for
    // itself whether editing ends.
    toolbar_ = screens::makeDoneToolbar([this] { doneButtonAction(); });
    input.setInputAccessoryView(toolbar_);
}

// The text is cleared first, because configureSendValue takes the value from the input.
void VornFlexiFormTextInputView::resetView() {
    input().setText("");
    configureSendValue();
}

std::shared_ptr<VornFlexiFormFieldView> VornFlexiFormFieldView::create(const Dictionary& record,
                                                                       std::int32_t titlePosition) {
    auto view = std::make_shared<VornFlexiFormFieldView>(titlePosition);
    view->configureTitle(record);
    view->createViews();
    return view;
}

VornFlexiFormFieldView::VornFlexiFormFieldView(std::int32_t titlePosition)
    : VornFlexiFormTextInputView(titlePosition), contentField_(std::make_shared<platform::TextField>()) {}

void VornFlexiFormFieldView::createViews() {
    placeInput(*contentField_, kBoxHeight);
    addSubview(contentField_);
}

// Only the numeral kind touches the keyboard; setting another kind later does not undo the number
// pad.
void VornFlexiFormFieldView::setFieldType(std::int32_t type) {
    fieldType_ = type;
    if (type == kNumeralField) {
        contentField_->setKeyboardType(platform::KeyboardType::NumberPad);
    }
}

// Returns an empty string when the format is fine or the kind has none. A missing value is treated
// as empty text, which the numeral pattern refuses because it asks for at least one digit.
std::string VornFlexiFormFieldView::formatProblem() const {
    const std::string& value = sendValue_.value_or(std::string());
    if (fieldType_ == kNumeralField && !platform::regexMatches(value, "[0-9][0-9]*")) {
        return formatMessage();
    }
    if (fieldType_ == kEmailField && !isFormEmailAddress(value)) {
        return formatMessage();
    }
    return {};
}

// Checks run in the order presence, length, format, and the first failure gives the message.
std::string VornFlexiFormFieldView::isValidateValue() {
    if (isRequiredValue()) {
        if (hasNoValue()) {
            return emptyMessage();
        }
    } else if (!sendValue_ || platform::isBlank(*sendValue_)) {
        // An optional field left blank passes at once, with two spaces as its value. Returning
        // here matters: the format check would refuse the blank in an e-mail or numeral field.
        sendValue_ = "  ";
        return {};
    }
    if (!isValidateValueLength()) {
        return lengthMessage();
    }
    return formatProblem();
}

std::shared_ptr<VornFlexiFormTextAreaView> VornFlexiFormTextAreaView::create(const Dictionary& record,
                                                                             std::int32_t titlePosition) {
    auto view = std::make_shared<VornFlexiFormTextAreaView>(titlePosition);
    view->configureTitle(record);
    view->createViews();
    return view;
}

VornFlexiFormTextAreaView::VornFlexiFormTextAreaView(std::int32_t titlePosition)
    : VornFlexiFormTextInputView(titlePosition), contentView_(std::make_shared<platform::TextView>()) {}

void VornFlexiFormTextAreaView::createViews() {
    placeInput(*contentView_, kBoxHeight);
    addSubview(contentView_);
}

// Measures the text in the view itself, since sendValue_ may not hold the latest typing yet. Text
// exactly at the limit is accepted, and without a limit the keyboard simply closes.
void VornFlexiFormTextAreaView::doneButtonAction() {
    const auto limit = getMaxValueLength();
    // Blank text counts as zero here, so blanks alone do not trigger the alert.
    if (limit && weightedLength(contentView_->text(), BlankText::CountsZero) > *limit) {
        std::make_shared<platform::AlertView>("提示", platform::format("%@不能超过%i个字符", title(), *limit),
                                              nullptr, "确定")
            ->show();
        return;
    }
    contentView_->resignFirstResponder();
}

}  // namespace vorn::form
