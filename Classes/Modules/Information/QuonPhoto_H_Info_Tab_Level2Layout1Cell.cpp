/*
 * Lays out one 45-unit row with a name label and an arrow picture, both created once in the
 * constructor and refilled by setDataInfo for each record.
 */
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1Cell.h"

#include "Classes/Screens/SkinPictures.h"

namespace vorn::information {
namespace {

// The row's own layout.
const platform::Rect kCellFrame{0, 0, 320, 45};
const platform::Rect kTitleFrame{15, 0, 260, 45};
// Centred in the row, 15 + 15 / 2 = 22.5, and ending at 305, which leaves the same 15 units on the
// right as the title has on the left.
const platform::Rect kArrowFrame{290, 15, 15, 15};
constexpr double kTitleFontSize = 16;
constexpr double kFrameWidth = 0.5;

}  // namespace

QuonPhoto_H_Info_Tab_Level2Layout1Cell::QuonPhoto_H_Info_Tab_Level2Layout1Cell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      titleLabel_(std::make_shared<platform::Label>(kTitleFrame)),
      arrowImageView_(std::make_shared<platform::ImageView>(kArrowFrame)) {
    setFrame(kCellFrame);
    titleLabel_->setFont(platform::Font::systemFont(kTitleFontSize));
    contentView().addSubview(titleLabel_);
    contentView().addSubview(arrowImageView_);
}

void QuonPhoto_H_Info_Tab_Level2Layout1Cell::setDataInfo(const platform::Dictionary& record) {
    // The base class gets the record first, then the row's own border, arrow and name are set.
    VornBaseTableViewCell::setDataInfo(record);
    setBorderWidth(kFrameWidth);
    setBorderColor(platform::Color::white());
    arrowImageView_->setImage(screens::bundleImage("more_base_arrow_img.png", "css"));
    titleLabel_->setText(platform::stringForKey(record, "itemName"));
}

}  // namespace vorn::information
