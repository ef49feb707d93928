/*
 * Shows one product as a list row with picture, name, price, unit line, stars and a cart button.
 * The constructor creates and places the views once; setDataInfo can then be called again with
 * other products, so it overwrites or clears what the previous one left. The price and unit line
 * are measured anew for each product because the second is placed by the width of the first. A tap
 * on the cart goes to the delegate together with the cell's cart information.
 */
#include "Classes/Modules/Product/QuonProductListLayout1Cell.h"

#include "Classes/Screens/DisplayEdition.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ProductRecordTexts.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::product {
namespace {

// The row's own layout.
const platform::Rect kBackgroundFrame{5, 4, 310, 74};
// This and the frames below are in the content view's coordinates, because these parts are
// siblings of the background and not its children. Moving the background does not move them.
const platform::Rect kThumbnailFrame{10, 8, 66, 66};
const platform::Rect kNameFrame{84, 8, 180, 34};
// Only the starting frame for both the price and the unit line; showPrice then fits their widths
// and moves the unit line.
const platform::Rect kPriceFrame{84, 44, 60, 16};
const platform::Rect kStarsFrame{84, 62, screens::kStarsWidth, screens::kStarsHeight};
const platform::Rect kCartPictureFrame{276, 26, 30, 30};
// The touch area is larger than the picture and shares its centre: 266 + 25 = 276 + 15 = 291
// across, and 16 + 25 = 26 + 15 = 41 down. Move both frames together.
const platform::Rect kCartButtonFrame{266, 16, 50, 50};
constexpr double kCornerRadius = 5;

platform::ImagePtr cartPicture() {
    return platform::Image::named("add_shopcar.png");
}

// The first picture of "productImageVOList" when the record has that list, else of "productImageList".
std::string firstPicture(const platform::Dictionary& product) {
    // The presence of the key decides, not its content: a "productImageVOList" that is there but
    // empty is still the one used.
    const char* list =
        platform::hasKey(product, "productImageVOList") ? "productImageVOList" : "productImageList";
    return platform::stringForKey(platform::valueAtIndex(platform::arrayForKey(product, list), 0),
                                  "imageURL");
}

}  // namespace

QuonProductListLayout1Cell::QuonProductListLayout1Cell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      bgView_(std::make_shared<platform::View>(kBackgroundFrame)),
      bgImageView_(std::make_shared<platform::ImageView>(platform::Rect{0, 0, 310, 74})),
      thumbnailImageView_(std::make_shared<VornImageView>(kThumbnailFrame)),
      label1_(VerticalAlignLabel::fromInterfaceFile(kNameFrame)),
      priceLabel_(std::make_shared<platform::Label>(kPriceFrame)),
      unitLabel_(std::make_shared<platform::Label>(kPriceFrame)),
      ratingImageView_(std::make_shared<platform::ImageView>(kStarsFrame)),
      addShopcarImageview_(std::make_shared<platform::ImageView>(kCartPictureFrame)),
      addShopcarButton_(std::make_shared<platform::Button>(kCartButtonFrame)) {
    setFrame({0, 0, 320, kRowHeight});
    label1_->setFont(platform::Font::systemFont(14));
    label1_->setNumberOfLines(2);
    priceLabel_->setFont(platform::Font::systemFont(13));
    priceLabel_->setTextColor(platform::Color(0.82, 0, 0, 1));
    unitLabel_->setFont(platform::Font::systemFont(12));
    addShopcarImageview_->setImage(cartPicture());
    addShopcarButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                                 [this](platform::Control&) { addCartButtonAction(); });
    // The background goes in first so that the parts added by the loop lie over it. Its image view
    // is its child, which is why that frame starts at 0, 0.
    bgView_->addSubview(bgImageView_);
    contentView().addSubview(bgView_);
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             thumbnailImageView_, label1_, priceLabel_, unitLabel_, ratingImageView_, addShopcarImageview_,
             addShopcarButton_}) {
        // The cart button comes last in the list and so lies above its picture.
        contentView().addSubview(part);
    }
}

void QuonProductListLayout1Cell::setDataInfo(const platform::Dictionary& product) {
    VornBaseTableViewCell::setDataInfo(product);
    setBorderWidth(0.5);
    setBorderColor(platform::Color::white());
    label1_->setText(platform::stringForKey(product, "productName"));
    showPrice(product);
    ratingImageView_->setImage(screens::starPicture(screens::starCount(product)));
    bgView_->setCornerRadius(kCornerRadius);
    showPicture(product);

    const bool displayOnly = screens::isDisplayOnlyEdition();
    // The casts give the different views one pointer type, which the braced list needs in order to
    // be looped over.
    for (platform::View* priced :
         {static_cast<platform::View*>(priceLabel_.get()), static_cast<platform::View*>(unitLabel_.get()),
          static_cast<platform::View*>(ratingImageView_.get()),
          static_cast<platform::View*>(addShopcarImageview_.get()),
          static_cast<platform::View*>(addShopcarButton_.get())}) {
        // Set for both outcomes, so views hidden by an earlier call come back when the edition is
        // no longer display-only. The picture and the name are visible in either case.
        priced->setHidden(displayOnly);
    }
}

// The price takes the width of its text; the unit line follows directly right of it.
void QuonProductListLayout1Cell::showPrice(const platform::Dictionary& product) {
    priceLabel_->setNumberOfLines(0);
    priceLabel_->setText(screens::priceText(product));
    // The order matters: the text has to be set before it is measured, and the price needs its
    // final width before the unit line is placed. A price 40 wide starting at 84 ends at 124,
    // where the unit line begins.
    screens::fitWidthToText(*priceLabel_);
    unitLabel_->setNumberOfLines(0);
    unitLabel_->setText(screens::unitLineBesidePrice(product));
    screens::fitWidthToText(*unitLabel_);
    screens::placeRightOf(*unitLabel_, *priceLabel_);
}

void QuonProductListLayout1Cell::showPicture(const platform::Dictionary& product) {
    // Cleared first, so a cell used again does not keep the previous product's picture when the
    // new one has none.
    thumbnailImageView_->setImage(nullptr);
    const std::string picture = firstPicture(product);
    if (picture.empty()) {
        return;
    }
    thumbnailImageView_->setCornerRadius(kCornerRadius);
    // The size passed on is that of the thumbnail's frame, 66 by 66, so changing kThumbnailFrame
    // changes the request too.
    thumbnailImageView_->setNetworkImageByLocalFirst(picture, thumbnailImageView_->frame().size, true);
}

void QuonProductListLayout1Cell::addCartButtonAction() {
    // Without a delegate a tap does nothing. The cell passes itself along so that the receiver can
    // tell which row was tapped.
    if (delegate_ != nullptr) {
        delegate_->addToCart(*this, cartInfo());
    }
}

}  // namespace vorn::product
