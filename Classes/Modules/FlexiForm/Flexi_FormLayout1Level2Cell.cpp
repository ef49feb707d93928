/*
 * Draws one row of the sent-forms list. The constructor places the three labels once at fixed
 * frames, and setDataInfo fills them from a record whenever the row is used, so a reused cell
 * shows nothing of its earlier record.
 */
#include "Classes/Modules/FlexiForm/Flexi_FormLayout1Level2Cell.h"

#include "Classes/Modules/FlexiForm/FlexiFormSubmission.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::form {
namespace {

// The row's own layout, 320 × 91.
const platform::Rect kBodyFrame{10, 8, 300, 50};
const platform::Rect kTimeFrame{10, 62, 150, 20};
// Ends at 170 + 140 = 310, the same right edge as the body label.
const platform::Rect kStatusFrame{170, 62, 140, 20};

}  // namespace

platform::Color answeredGreen() {
    return platform::Color::rgba(45.0 / 255, 154.0 / 255, 13.0 / 255);
}

Flexi_FormLayout1Level2Cell::Flexi_FormLayout1Level2Cell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier),
      formBody_(std::make_shared<platform::Label>(kBodyFrame)),
      formTime_(std::make_shared<platform::Label>(kTimeFrame)),
      formStatus_(std::make_shared<platform::Label>(kStatusFrame)) {
    formBody_->setFont(platform::Font::systemFont(14));
    formBody_->setNumberOfLines(2);
    formTime_->setFont(platform::Font::systemFont(12));
    formTime_->setTextColor(platform::Color::gray());
    formStatus_->setFont(platform::Font::systemFont(12));
    formStatus_->setTextAlignment(platform::TextAlignment::Right);
    contentView().addSubview(formBody_);
    contentView().addSubview(formTime_);
    contentView().addSubview(formStatus_);
}

std::string Flexi_FormLayout1Level2Cell::parseFormBody(const std::string& body) {
    return platform::replaceAll(body, "#^*+#", "\\");
}

void Flexi_FormLayout1Level2Cell::setDataInfo(const platform::Dictionary& record) {
    VornBaseTableViewCell::setDataInfo(record);
    setBorderColor(platform::Color::white());
    setBorderWidth(0.5);
    formBody_->setText(parseFormBody(platform::stringForKey(record, "body")));
    formTime_->setText(platform::stringForKey(record, "senddate"));
    const std::string status = platform::stringForKey(record, "title");
    formStatus_->setText(status);
    // Compares against the very text that sentFormRecord stores, so changing kUnansweredTitle
    // would turn older unanswered records green.
    formStatus_->setTextColor(status == kUnansweredTitle ? platform::Color::rgba(1, 0, 0) : answeredGreen());
}

}  // namespace vorn::form
