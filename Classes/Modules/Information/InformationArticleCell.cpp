/*
 * Builds an article row and fills it from a record. The constructor fixes the frames once, and
 * each setDataInfo call then refills the same views, so whatever an earlier record left behind has
 * to be overwritten or cleared there. The two forms differ in the height they allow the summary,
 * and the second adds a date label below it.
 */
#include "Classes/Modules/Information/InformationArticleCell.h"

#include <algorithm>

#include "Classes/Screens/Labels.h"
#include "Classes/Screens/PlainText.h"

namespace vorn::information {
namespace {

// The rows' own layout: the thumbnail at the left, the texts beside it.
const platform::Rect kThumbnailFrame{10, 10, 90, 70};
constexpr double kTextLeft = 110;
constexpr double kTextWidth = 200;
const platform::Rect kTitleFrame{kTextLeft, 8, kTextWidth, 20};
constexpr double kSummaryTop = 30;
// With the summary's top at 30, 52 ends it at 82, inside the 91-high row; 38 ends it at 68, just
// above the date at 70.
constexpr double kFirstFormSummaryHeight = 52;
constexpr double kSecondFormSummaryHeight = 38;
const platform::Rect kDateFrame{kTextLeft, 70, kTextWidth, 15};
constexpr double kFrameWidth = 0.5;

}  // namespace

InformationArticleCell::InformationArticleCell(double summaryHeight)
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      summaryHeight_(summaryHeight),
      label1_(screens::makeLabel(kTitleFrame, 15, platform::Color::black())),
      label2_(screens::makeLabel({kTextLeft, kSummaryTop, kTextWidth, summaryHeight}, 12,
                                 platform::Color::gray())),
      thumbnailImageView_(std::make_shared<VornBorderImageView>(kThumbnailFrame)) {
    setFrame({0, 0, 320, kRowHeight});
    contentView().addSubview(thumbnailImageView_);
    contentView().addSubview(label1_);
    contentView().addSubview(label2_);
}

void InformationArticleCell::setDataInfo(const platform::Dictionary& record) {
    VornBaseTableViewCell::setDataInfo(record);
    setBorderWidth(kFrameWidth);
    setBorderColor(platform::Color::white());
    label1_->setText(platform::stringForKey(record, "title"));

    label2_->setText(screens::plainCellText(platform::valueForKey(record, "briefDescription")));
    label2_->setContentMode(platform::ContentMode::Top);
    label2_->setNumberOfLines(0);
    label2_->setAdjustsFontSizeToFitWidth(false);
    platform::Rect summary = label2_->frame();
    // The limit is summaryHeight_ and not the label's present height, which an earlier record may
    // have shrunk. In the first form a text needing 30 gets 30 and one needing 60 gets 52.
    summary.size.height =
        std::min(label2_->sizeThatFits({summary.size.width, summaryHeight_}).height, summaryHeight_);
    label2_->setFrame(summary);

    // Clears the previous record's picture, which would otherwise stay in a refilled row until the
    // new one arrives.
    thumbnailImageView_->setImage(nullptr);
    const platform::Size thumbnail = thumbnailImageView_->frame().size;
    thumbnailImageView_->setNetworkImageByLocalFirst(platform::stringForKey(record, "picture1"), thumbnail,
                                                     true);
}

QuonPhoto_H_Info_Tab_Level2Layout2Cell::QuonPhoto_H_Info_Tab_Level2Layout2Cell()
    : InformationArticleCell(kFirstFormSummaryHeight) {}

Photo_Info_Tab_Level2Layout2Cell::Photo_Info_Tab_Level2Layout2Cell()
    : InformationArticleCell(kSecondFormSummaryHeight),
      label3_(screens::makeLabel(kDateFrame, 11, platform::Color::gray())) {
    contentView().addSubview(label3_);
}

void Photo_Info_Tab_Level2Layout2Cell::setDataInfo(const platform::Dictionary& record) {
    InformationArticleCell::setDataInfo(record);
    label3_->setText(platform::stringForKey(record, "date"));
}

}  // namespace vorn::information
