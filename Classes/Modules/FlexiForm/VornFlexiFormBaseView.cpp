/*
 * Lays out a form field's title, required star and input area, and turns its send value into
 * validation messages. A derived view calls configureTitle first, which sets the title, the
 * required flag and the limit the later checks read. It then places its input with inputFrame and
 * sizes itself with setHeight and heightForInput. The checks look at sendValue_ alone, not at the
 * controls, so configureSendValue has to have copied the current input there before they run.
 */
#include "Classes/Modules/FlexiForm/VornFlexiFormBaseView.h"

#include <algorithm>

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::form {
namespace {

// The title is drawn and measured with this one font; the star's position depends on the two
// agreeing.
const platform::Font kTitleFont = platform::Font::systemFont(14);
// The star's rightmost place beside an input: the title's left edge at 10 plus the clamped 62.
// With its width of 6 it ends at 78, just short of the input at 80.
constexpr double kStarClampX = 72;
constexpr double kClampedTitleWidth = 62;
constexpr double kStarWidth = 6;
// The format message when the language table lacks its text, so a bad value is never let through.
constexpr const char* kWrongFormatFallback = "%@格式不正确";

}  // namespace

platform::Color inputGrey() {
    return platform::Color::white(248.0 / 255);
}

platform::Color lightGrey() {
    return platform::Color::white(2.0 / 3);
}

platform::Color darkGrey() {
    return platform::Color::white(1.0 / 3);
}

platform::Color unchosenTitleGrey() {
    return platform::Color::white(176.0 / 255);
}

platform::Color red() {
    return platform::Color::rgba(1, 0, 0);
}

void styleInputBox(platform::View& box, double borderWidth, double cornerRadius) {
    box.setBackgroundColor(inputGrey());
    box.setBorderColor(lightGrey());
    box.setBorderWidth(borderWidth);
    box.setCornerRadius(cornerRadius);
}

// The view starts with no height; the derived view sets it once its input is laid out. The title
// label is made here but joins the view only in configureTitle.
VornFlexiFormBaseView::VornFlexiFormBaseView(std::int32_t titlePosition)
    : View({0, 0, kViewWidth, 0}), titlePosition_(titlePosition) {
    titleLable_ = std::make_shared<platform::Label>(
        platform::Rect{10, titlePosition_ == kTitleLeft ? 5.0 : 0.0, 70, kTitleRowHeight});
    titleLable_->setFont(kTitleFont);
    titleLable_->setTextColor(platform::Color::black());
    titleLable_->setBackgroundColor(platform::Color::clear());
}

void VornFlexiFormBaseView::configureTitle(const Dictionary& record) {
    // Without a usable record the title is never shown, and the field stays optional and without a
    // limit.
    if (!record.is_object()) {
        return;
    }
    title_ = platform::stringForKey(record, "inputLabel");
    titleLable_->setText(title_);
    addSubview(titleLable_);
    isValueRequired_ = platform::integerForKey(record, "inputRequired") == 1;
    // A record without a positive limit sets none: a limit of 0 would refuse every text.
    if (const std::int64_t limit = platform::integerForKey(record, "inputLimitLen"); limit > 0) {
        // The cap at half the 32-bit range keeps the doubling in lengthMessage from overflowing.
        maxValueLength_ = static_cast<std::int32_t>(std::min<std::int64_t>(limit, INT32_MAX / 2));
    }
    if (isValueRequired_) {
        showStar();
    }
}

void VornFlexiFormBaseView::showStar() {
    starLabel_ = std::make_shared<platform::Label>();
    starLabel_->setText("*");
    starLabel_->setTextColor(red());
    starLabel_->setFont(platform::Font::systemFont(16));
    starLabel_->setBackgroundColor(platform::Color::clear());
    // The star is placed by the width of the whole text on one line, so the title must not wrap.
    titleLable_->setNumberOfLines(1);
    double starX = kTitleFont.widthOf(title_) + 10;
    if (titlePosition_ == kTitleLeft) {
        // A title 50 wide puts the star at 60 and leaves the label alone. One 90 wide would put it
        // at 100, over the input, so the label is cut to 62 and the star held at 72.
        if (starX > kStarClampX) {
            platform::Rect frame = titleLable_->frame();
            titleLable_->setFrame({frame.x(), frame.y(), kClampedTitleWidth, frame.height()});
            starX = kStarClampX;
        }
        starLabel_->setFrame({starX, 9, kStarWidth, 30});
    } else {
        const platform::Rect frame = titleLable_->frame();
        // Above the input there is room, so the label takes the text's exact width and the star
        // begins where it ends: 40 wide from x 10 gives a star at 50.
        titleLable_->setFrame({frame.x(), frame.y(), kTitleFont.widthOf(title_), frame.height()});
        starLabel_->setFrame({starX, 0, kStarWidth, 28});
    }
    addSubview(starLabel_);
}

// Options add up: a second call extends the list instead of replacing it.
void VornFlexiFormBaseView::parseInputValue(const std::string& inputValue) {
    for (std::string& part : platform::split(inputValue, "_")) {
        valueList_.push_back(std::move(part));
    }
}

std::optional<std::string> VornFlexiFormBaseView::pareseValueList(const std::vector<std::string>& items) {
    if (items.empty()) {
        return std::nullopt;
    }
    std::string joined;
    for (const std::string& item : items) {
        // The separator is left out while the result is still empty, so "", "a", "", "b" gives
        // "a__b": the leading empty item vanishes, the inner one stays.
        joined = joined.empty() ? item : joined + "_" + item;
    }
    return joined;
}

bool VornFlexiFormBaseView::isValidateValueLength() const {
    // With no limit or no value there is nothing to measure, and the length is accepted.
    if (!maxValueLength_ || !sendValue_) {
        return true;
    }
    return weightedLength(*sendValue_, BlankText::CountsZero) <= *maxValueLength_;
}

std::string VornFlexiFormBaseView::isValidateValue() {
    if (isValueRequired_) {
        if (hasNoValue()) {
            return emptyMessage();
        }
        return isValidateValueLength() ? std::string() : lengthMessage();
    }
    if (hasNoValue()) {
        // The check changes the field here: afterwards the value is two blanks and hasNoValue
        // answers false. Read the send value after validation to get this form.
        sendValue_ = "  ";
        return {};
    }
    return isValidateValueLength() ? std::string() : lengthMessage();
}

// Unlike isValidateValue, this neither checks the length nor alters the send value.
std::string VornFlexiFormBaseView::isValidateChoseValue() const {
    return isValueRequired_ && hasNoValue() ? emptyMessage() : std::string();
}

std::string VornFlexiFormBaseView::emptyMessage() const {
    return platform::format("%@不能为空", title_);
}

std::string VornFlexiFormBaseView::lengthMessage() const {
    // The message names twice the limit: the limit counts wide characters, the message narrow ones.
    return platform::format("%@不能超过%i个字符", title_, 2 * maxValueLength_.value_or(0));
}

std::string VornFlexiFormBaseView::formatMessage() const {
    std::string pattern = languageText("FLEXIFORM_CHECK_WRONGFMT");
    if (pattern.empty()) {
        pattern = kWrongFormatFallback;
    }
    return platform::format(pattern, title_);
}

// In the default width of 320 the input is 230 wide beside the title and 300 wide below it, with a
// right margin of 10 in both cases.
platform::Rect VornFlexiFormBaseView::inputFrame(double height) const {
    const double width = bounds().width();
    return titlePosition_ == kTitleLeft ? platform::Rect{80, 0, width - 90, height}
                                        : platform::Rect{10, kTitleRowHeight, width - 20, height};
}

// Has to match inputFrame: an input 40 high needs 40 beside the title, but 70 below the title's
// row of 30.
double VornFlexiFormBaseView::heightForInput(double inputHeight) const {
    return titlePosition_ == kTitleLeft ? inputHeight : inputHeight + kTitleRowHeight;
}

void VornFlexiFormBaseView::setHeight(double height) {
    const platform::Rect frame = this->frame();
    setFrame({frame.x(), frame.y(), frame.width(), height});
}

}  // namespace vorn::form
