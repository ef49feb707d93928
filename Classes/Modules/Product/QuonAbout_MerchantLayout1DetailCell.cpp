/*
 * Draws one product record into a fixed-size list row. The constructor creates the parts once at
 * their starting frames, and setDataInfo refills them for each record a reused row receives, so
 * whatever one product sets must be set again for the next. showDescription adjusts a height,
 * while showPriceAndStars measures texts first and then places the unit line and the stars after
 * them.
 */
#include "Classes/Modules/Product/QuonAbout_MerchantLayout1DetailCell.h"

#include <initializer_list>

#include "Classes/Screens/DisplayEdition.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/PlainText.h"
#include "Classes/Screens/ProductRecordTexts.h"
#include "Classes/Screens/SkinPictures.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::product {
namespace {

// The row's own layout.
const platform::Rect kBackgroundFrame{0, 0, 320, QuonAbout_MerchantLayout1DetailCell::kRowHeight};
const platform::Rect kThumbnailFrame{10, 10, 80, 80};
// The texts start at 100, 10 points right of the picture's edge at 90, and their 210 points end 10
// short of the row's 320.
const platform::Rect kNameFrame{100, 8, 210, 18};
const platform::Rect kDescriptionFrame{100, 28, 210, 30};
const platform::Rect kDateFrame{100, 60, 210, 14};
const platform::Rect kPriceFrame{100, 78, 80, 16};
// Zero width until showPriceAndStars fits it to the caption.
const platform::Rect kCaptionFrame{100, 94, 0, 14};
constexpr double kGap = 5;

std::shared_ptr<platform::Label> label(const platform::Rect& frame, double fontSize) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFont(fontSize));
    return made;
}

}  // namespace

QuonAbout_MerchantLayout1DetailCell::QuonAbout_MerchantLayout1DetailCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      bgImageView_(std::make_shared<platform::ImageView>(kBackgroundFrame)),
      thumbnailImageView_(std::make_shared<VornBorderImageView>(kThumbnailFrame)),
      label1_(label(kNameFrame, 15)),
      label2_(VerticalAlignLabel::fromInterfaceFile(kDescriptionFrame)),
      label3_(label(kDateFrame, 11)),
      introductionLabel_(label(kCaptionFrame, 12)),
      priceLabel_(label(kPriceFrame, 13)),
      unitLabel_(label(kPriceFrame, 12)),
      ratingImageView_(std::make_shared<platform::ImageView>(
          platform::Rect{0, 0, screens::kStarsWidth, screens::kStarsHeight})) {
    setFrame(kBackgroundFrame);
    label2_->setFont(platform::Font::systemFont(12));
    priceLabel_->setTextColor(platform::Color::rgba(0.82, 0, 0));
    // The background comes first so that the other parts lie over it.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             bgImageView_, thumbnailImageView_, label1_, label2_, label3_, introductionLabel_, priceLabel_,
             unitLabel_, ratingImageView_}) {
        contentView().addSubview(part);
    }
}

void QuonAbout_MerchantLayout1DetailCell::setDataInfo(const platform::Dictionary& product) {
    VornBaseTableViewCell::setDataInfo(product);
    label1_->setText(platform::stringForKey(product, "productName"));
    showDescription(product);
    label3_->setText(platform::stringForKey(product, "date"));
    showPriceAndStars(product);
    // Takes away the previous product's picture, which would otherwise stay in a reused row until
    // the new one has loaded.
    thumbnailImageView_->setImage(nullptr);
    const std::string picture = platform::stringForKey(
        platform::valueAtIndex(platform::arrayForKey(product, "productImageVOList"), 0), "imageURL");
    thumbnailImageView_->setNetworkImage(
        picture, {.dimension = thumbnailImageView_->frame().size, .animated = true, .saveToLocal = true});
    bgImageView_->setImage(screens::cellBackground());
}

// A null description shows nothing, a blank one stays as it came; any other is made plain and cut at
// the label's height.
void QuonAbout_MerchantLayout1DetailCell::showDescription(const platform::Dictionary& product) {
    const platform::Dictionary& description = platform::valueForKey(product, "briefDescription");
    label2_->setText(platform::isBlankValue(description) ? platform::stringValue(description)
                                                         : screens::plainCellText(description));
    label2_->setVerticalAlignment(VerticalAlignLabel::kTop);
    // No line limit, so the measurement below covers the whole text at the label's 210 points of
    // width.
    label2_->setNumberOfLines(0);
    label2_->setAdjustsFontSizeToFitWidth(false);
    const double fitting = label2_->sizeThatFits({kDescriptionFrame.width(), 0}).height;
    // A text that needs 15 points gets 15, one that needs 60 is held at 30, so it ends above the
    // date at 60.
    screens::setHeight(*label2_, std::min(fitting, kDescriptionFrame.height()));
}

void QuonAbout_MerchantLayout1DetailCell::showPriceAndStars(const platform::Dictionary& product) {
    priceLabel_->setNumberOfLines(0);
    priceLabel_->setText(screens::priceText(product, "¥ "));
    // The width has to be fitted before the unit line is placed from it: a price 42 points wide
    // ends at 142, so with the gap of 5 the unit starts at 147.
    screens::fitWidthToText(*priceLabel_);
    unitLabel_->setNumberOfLines(0);
    unitLabel_->setText(screens::unitLineBesidePrice(product));
    screens::fitWidthToText(*unitLabel_);
    screens::placeRightOf(*unitLabel_, *priceLabel_, kGap);

    const std::string caption = platform::stringForKey(product, "ratingLable");
    introductionLabel_->setText(platform::isBlank(caption) ? std::string() : caption + " :");
    screens::fitWidthToText(*introductionLabel_);
    // The stars have no place of their own in the constructor and get it here, after the caption's
    // width is known.
    screens::placeRightOf(*ratingImageView_, *introductionLabel_, kGap);
    ratingImageView_->setImage(screens::starPicture(screens::starCount(product)));

    const bool displayOnly = screens::isDisplayOnlyEdition();
    // Set on every call in both directions, so a reused row follows the current edition.
    priceLabel_->setHidden(displayOnly);
    unitLabel_->setHidden(displayOnly);
    ratingImageView_->setHidden(displayOnly);
}

}  // namespace vorn::product
