#include "Classes/Modules/Message/PushMessageCell.h"

#include <algorithm>

namespace vorn {
namespace {

// The row's own layout, 320 × 91.
constexpr double kTitleWidth = 190;
constexpr double kLineHeight = 20;
const platform::Rect kSymbolFrame{10, 18, 8, 8};
const platform::Rect kTimeFrame{200, 12, 110, kLineHeight};
const platform::Rect kBodyFrame{10, 38, 300, 46};
constexpr double kSymbolRadius = 4;
constexpr double kBorderWidth = 0.5;

}  // namespace

PushMessageCell::PushMessageCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier),
      titleLabel_(
          std::make_shared<platform::Label>(platform::Rect{kReadTitleX, kTitleY, kTitleWidth, kLineHeight})),
      bodyLabel_(VerticalAlignLabel::fromInterfaceFile(kBodyFrame)),
      timeLabel_(std::make_shared<platform::Label>(kTimeFrame)),
      symbolImageView_(std::make_shared<platform::ImageView>(kSymbolFrame)) {
    titleLabel_->setFont(platform::Font::boldSystemFont(16));
    bodyLabel_->setFont(platform::Font::systemFont(14));
    bodyLabel_->setTextColor(platform::Color::gray());
    timeLabel_->setFont(platform::Font::systemFont(12));
    timeLabel_->setTextColor(platform::Color::gray());
    timeLabel_->setTextAlignment(platform::TextAlignment::Right);
    symbolImageView_->setBackgroundColor(platform::Color::rgba(0.9, 0.2, 0.2));
    for (const std::shared_ptr<platform::View>& view : std::initializer_list<std::shared_ptr<platform::View>>{
             titleLabel_, bodyLabel_, timeLabel_, symbolImageView_}) {
        contentView().addSubview(view);
    }
}

void PushMessageCell::setDataInfo(const platform::Dictionary& row) {
    VornBaseTableViewCell::setDataInfo(row);
    setBorderWidth(kBorderWidth);
    setBorderColor(platform::Color::white());
    const bool unread = platform::boolForKey(row, "Symbol");
    symbolImageView_->setHidden(!unread);
    symbolImageView_->setCornerRadius(kSymbolRadius);

    titleLabel_->setText(platform::stringForKey(row, "Title"));
    bodyLabel_->setText(platform::stringForKey(row, "Body"));
    timeLabel_->setText(platform::stringForKey(row, "Time"));

    // Moved right past the mark, the title ends where the time begins instead of running under it.
    platform::Rect titleFrame = titleLabel_->frame();
    titleFrame.origin.x = unread ? kUnreadTitleX : kReadTitleX;
    titleFrame.origin.y = kTitleY;
    titleFrame.size.width = kTimeFrame.x() - titleFrame.x();
    titleLabel_->setFrame(titleFrame);

    // The body takes the lines its text needs, within the row's body area: it shrinks to a short text
    // and, on a reused row, grows back for a longer one, never past the area.
    bodyLabel_->setVerticalAlignment(VerticalAlignLabel::kTop);
    bodyLabel_->setNumberOfLines(0);
    bodyLabel_->setAdjustsFontSizeToFitWidth(false);
    platform::Rect bodyFrame = bodyLabel_->frame();
    const platform::Rect needed = bodyLabel_->textRectForBounds(kBodyFrame, 0);
    bodyFrame.size.height = std::min(needed.height(), kBodyFrame.height());
    bodyLabel_->setFrame(bodyFrame);
}

}  // namespace vorn
