/*
 * Builds the table row of one order item at fixed frames and fills it from either a cart line or a
 * server item record. Both subclasses turn their source into the same Item and pass it to show(),
 * so the texts, the picture and the place of the variant lines are decided once for both screens.
 * The height is settled in the constructor from the picture's frame; filling a row then places the
 * colour and size lines under the name.
 */
#include "Classes/Modules/Mall/OrderItemCells.h"

#include "Classes/Modules/Mall/MallLook.h"
#include "Classes/Modules/Mall/Money.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Classes/Vornia_Foundation/Storage/OptionalText.h"
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::mall {
namespace {

// The rows' own layout.
constexpr double kWidth = 320;
const platform::Rect kImageFrame{10, 10, 70, 70};
const platform::Rect kNameFrame{90, 10, 160, 34};
// The top of 0 is provisional: show() moves both variant labels under the name, so just the left
// edge, width and height count here.
const platform::Rect kVariantFrame{90, 0, 160, 14};
const platform::Rect kPriceFrame{250, 10, 60, 16};
const platform::Rect kAmountFrame{250, 30, 60, 16};
constexpr double kGap = 2;
constexpr double kRuleGap = 8;

// A missing or blank value gives an empty text, so the row never shows a bare "颜色:".
std::string variantLine(const char* caption, const OptionalText& value) {
    return value && !platform::isBlank(*value) ? platform::format("%@:%@", caption, *value) : std::string();
}

// The alignment follows from the left edge: labels starting at 250 or further right (price,
// pieces) align right, while the variant labels at 90 and the "x" at 236 align left. Moving
// kPriceFrame therefore moves this border too.
std::shared_ptr<platform::Label> smallLabel(const platform::Rect& frame, double size) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::systemFont(size));
    label->setTextAlignment(frame.x() >= kPriceFrame.x() ? platform::TextAlignment::Right
                                                         : platform::TextAlignment::Left);
    return label;
}

}  // namespace

OrderItemCell::OrderItemCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      imageBgView_(std::make_shared<platform::View>(kImageFrame)),
      thumbnailImageView_(std::make_shared<VornImageView>(platform::Rect{0, 0, 70, 70})),
      label1_(VerticalAlignLabel::fromInterfaceFile(kNameFrame)),
      colorLabel_(smallLabel(kVariantFrame, 11)),
      sizeLabel_(smallLabel(kVariantFrame, 11)),
      priceLabel_(smallLabel(kPriceFrame, 13)),
      amountLabel_(smallLabel(kAmountFrame, 12)),
      label2_(smallLabel({236, 30, 14, 16}, 12)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    label1_->setFont(platform::Font::systemFont(14));
    label1_->setNumberOfLines(2);
    colorLabel_->setTextColor(platform::Color::gray());
    sizeLabel_->setTextColor(platform::Color::gray());
    label2_->setText("x");
    imageBgView_->setClipsToBounds(true);
    imageBgView_->addSubview(thumbnailImageView_);
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             imageBgView_, label1_, colorLabel_, sizeLabel_, priceLabel_, label2_, amountLabel_}) {
        contentView().addSubview(part);
    }
    // The picture ends at 10 + 70 = 80, so the rule sits at 80 + 8 = 88 and the row is 88 + 1 = 89
    // high.
    rule_ = addRule(contentView(), {0, screens::bottomOf(*imageBgView_) + kRuleGap, kWidth, 0.5});
    setFrame({0, 0, kWidth, rule_->frame().y() + 1});
}

void OrderItemCell::show(const Item& item) {
    // Cleared first because table rows are reused: the previous item's picture would otherwise
    // stay until the new one loads, or for good when this item has none.
    thumbnailImageView_->setImage(nullptr);
    if (!item.picture.empty()) {
        thumbnailImageView_->setNetworkImageByLocalFirst(item.picture, thumbnailImageView_->frame().size,
                                                         true);
    }
    label1_->setText(item.name);
    colorLabel_->setText(variantLine("颜色", item.color));
    // Each line is placed from the bottom of the one above, so the name, colour, size order
    // matters. With the name ending at 44, the colour line takes 46 to 60 and the size line starts
    // at 62. An item without a colour still keeps that line's empty space.
    screens::setTop(*colorLabel_, screens::bottomOf(*label1_) + kGap);
    sizeLabel_->setText(variantLine("尺寸", item.size));
    screens::setTop(*sizeLabel_, screens::bottomOf(*colorLabel_) + kGap);
    imageBgView_->setCornerRadius(5);
    priceLabel_->setText(item.price);
    amountLabel_->setText(item.pieces);
}

MicroMallLayout1OrderCell2::MicroMallLayout1OrderCell2() {
    // A long price shrinks to fit its 60 points; the order detail's row does not ask for this.
    priceLabel().setAdjustsFontSizeToFitWidth(true);
}

void MicroMallLayout1OrderCell2::setItem(const VornCartItem& item) {
    // The whole line is kept because Item holds just the texts for display, while cartItem() hands
    // back the record behind the row.
    cartItem_ = item;
    show({.name = textOrEmpty(item.title),
          .picture = textOrEmpty(item.imageUrl),
          .color = item.color,
          .size = item.size,
          .price = priceLabelText(item.price, "￥"),
          .pieces = std::to_string(item.amount)});
}

// The price goes through the same priceLabelText() as the cart line's row, so both screens write
// it alike. The pieces are taken as text and not counted here.
void MicroMallLayout1OrderDetailCell::setDataInfo(const platform::Dictionary& item) {
    VornBaseTableViewCell::setDataInfo(item);
    label1().setContentMode(platform::ContentMode::Top);
    show({.name = platform::stringForKey(item, "productName"),
          .picture = platform::stringForKey(
              platform::valueAtIndex(platform::arrayForKey(item, "productImageVOList"), 0), "imageURL"),
          .color = textForKey(item, "color"),
          .size = textForKey(item, "size"),
          .price = priceLabelText(numberForKey(item, "price"), "￥"),
          .pieces = platform::stringForKey(item, "amount")});
}

}  // namespace vorn::mall
