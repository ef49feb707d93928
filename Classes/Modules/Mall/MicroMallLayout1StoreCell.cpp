/*
 * Builds the row's views once in the constructor and refills them whenever a product is set.
 * Everything visible sits on the slider's move view, so it shifts together when the delete button
 * is uncovered. Taps and swipes end in the cell delegate, which gets the row number last stored by
 * setRow or the product last given to setDataInfo. A list that reuses rows therefore has to set
 * the row, the delete setting and the product again for the new position.
 */
#include "Classes/Modules/Mall/MicroMallLayout1StoreCell.h"

#include "Classes/Modules/Mall/MallLook.h"
#include "Classes/Modules/Mall/Money.h"
#include "Classes/Screens/DisplayEdition.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ProductRecordTexts.h"
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"

namespace vorn::mall {
namespace {

// The row's own layout.
const platform::Rect kImageFrame{10, 10, 70, 70};
const platform::Rect kNameFrame{90, 10, 160, 34};
const platform::Rect kPriceFrame{90, 48, 60, 16};
const platform::Rect kStarsFrame{90, 68, screens::kStarsWidth, screens::kStarsHeight};
// The 30 point picture sits in the middle of the 50 point button below, which gives the finger 10
// more points on each side.
const platform::Rect kCartPictureFrame{276, 30, 30, 30};
const platform::Rect kCartButtonFrame{266, 20, 50, 50};

}  // namespace

// The hide button takes the full row height from x 0 to 266, exactly where the cart button starts,
// so a tap on the row and a tap on the cart do not compete.
MicroMallLayout1StoreCell::MicroMallLayout1StoreCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      thumbnailImageView_(std::make_shared<VornImageView>(kImageFrame)),
      label1_(VerticalAlignLabel::fromInterfaceFile(kNameFrame)),
      priceLabel_(std::make_shared<platform::Label>(kPriceFrame)),
      unitLabel_(std::make_shared<platform::Label>(kPriceFrame)),
      ratingImageView_(std::make_shared<platform::ImageView>(kStarsFrame)),
      storeAddCartView_(std::make_shared<platform::ImageView>(kCartPictureFrame)),
      addCartButton_(std::make_shared<platform::Button>(kCartButtonFrame)),
      hideButton_(
          std::make_shared<platform::Button>(platform::Rect{0, 0, kCartButtonFrame.x(), kRowHeight})) {
    setFrame({0, 0, 320, kRowHeight});
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    label1_->setFont(platform::Font::systemFont(14));
    label1_->setNumberOfLines(2);
    priceLabel_->setFont(platform::Font::systemFont(13));
    priceLabel_->setTextColor(orange());
    unitLabel_->setFont(platform::Font::systemFont(12));
    storeAddCartView_->setImage(platform::Image::named("add_shopcar.png"));
    // The reactions look up the delegate and the row when they fire, so both may be set or changed
    // after construction. Without a delegate they do nothing.
    slider_ = std::make_unique<SlideDeleteRow>(
        *this, kRowHeight,
        SlideDeleteRow::Reactions{.slid =
                                      [this](bool uncovered) {
                                          // An uncovered row reports its own index path in section
                                          // 0, a covered one reports nothing, so the delegate can
                                          // keep track of which row is open.
                                          if (cellDelegate_ != nullptr) {
                                              cellDelegate_->storeLayout1CellUpdateItemStatus(
                                                  uncovered ? std::optional(platform::IndexPath{0, row_})
                                                            : std::nullopt);
                                          }
                                      },
                                  .deleteTapped =
                                      [this] {
                                          if (cellDelegate_ != nullptr) {
                                              cellDelegate_->didDeleteItem(*this, row_);
                                          }
                                      }});
    hideButton_->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control&) {
        if (cellDelegate_ != nullptr) {
            cellDelegate_->didSelectIndex(*this, row_);
        }
    });
    addCartButton_->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control&) {
        if (cellDelegate_ != nullptr) {
            cellDelegate_->addToCart(*this, cartInfo());
        }
    });
    // Order matters here: later views lie on top. The hide button goes over the picture and texts
    // to catch their taps, and the cart button goes over its picture for the same reason.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             thumbnailImageView_, label1_, priceLabel_, unitLabel_, ratingImageView_, hideButton_,
             storeAddCartView_, addCartButton_}) {
        slider_->moveView().addSubview(part);
    }
}

void MicroMallLayout1StoreCell::setDataInfo(const platform::Dictionary& product) {
    VornBaseTableViewCell::setDataInfo(product);
    setBorderWidth(0.5);
    setBorderColor(platform::Color::white());
    label1_->setText(platform::stringForKey(product, "productName"));
    // A reused row may still have the frame fitted to its former price, so the starting frame is
    // put back before the new text is measured.
    priceLabel_->setFrame(kPriceFrame);
    priceLabel_->setText(screens::priceText(product, "¥ "));
    screens::fitWidthToText(*priceLabel_);
    unitLabel_->setText(screens::unitLineBesidePrice(product));
    screens::fitWidthToText(*unitLabel_);
    // Placed 2 points after the price, which works only once the price label has its final width.
    screens::placeRightOf(*unitLabel_, *priceLabel_, 2);
    ratingImageView_->setFrame(kStarsFrame);
    ratingImageView_->setImage(screens::starPicture(screens::starCount(product)));
    // Cleared first, so that a product without a picture does not keep showing the one of the
    // product before it.
    thumbnailImageView_->setImage(nullptr);
    // Just the first entry of the picture list is used. An empty URL leaves the row without a
    // picture.
    const std::string picture = platform::stringForKey(
        platform::valueAtIndex(platform::arrayForKey(product, "productImageVOList"), 0), "imageURL");
    if (!picture.empty()) {
        thumbnailImageView_->setCornerRadius(5);
        thumbnailImageView_->setNetworkImageByLocalFirst(picture, thumbnailImageView_->frame().size, true);
    }
    // The setting stored by configureShowDelete reaches the slider here and nowhere else in the
    // cell.
    slider_->setShowDelete(showDelete_);
    const bool displayOnly = screens::isDisplayOnlyEdition();
    // Sets the hidden state both ways, so a reused row shows these views again when the edition
    // does sell.
    for (platform::View* priced :
         {static_cast<platform::View*>(priceLabel_.get()),
          static_cast<platform::View*>(storeAddCartView_.get()),
          static_cast<platform::View*>(addCartButton_.get()), static_cast<platform::View*>(unitLabel_.get()),
          static_cast<platform::View*>(ratingImageView_.get())}) {
        priced->setHidden(displayOnly);
    }
}

}  // namespace vorn::mall
