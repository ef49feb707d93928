/*
 * Fills one order row from the dictionary given to setDataInfo, which clears the row and then
 * writes the total, the time, the state and the first item. The labels are built once in the
 * constructor and reused for each order, so clear() has to undo whatever showState and
 * showFirstItem may change: text, colours, the widths fitted to text and the picture. The row's
 * height comes from the fixed layout and not from the order.
 */
#include "Classes/Modules/Mall/MicroMallLayout1OrderCell.h"

#include "Classes/Modules/Mall/MallLook.h"
#include "Classes/Modules/Mall/Money.h"
#include "Classes/Modules/Mall/OrderWords.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"

namespace vorn::mall {
namespace {

// The row's own layout.
constexpr double kWidth = 320;
constexpr double kRightMargin = 5;
const platform::Rect kTimeFrame{10, 5, 180, 20};
// Both the state label and the payment label start from this frame; showState moves them apart
// when there is a payment word. Its right edge is 200 + 115 = 315, the same edge that kWidth -
// kRightMargin gives.
const platform::Rect kStatusFrame{200, 5, 115, 20};
const platform::Rect kImageFrame{10, 40, 70, 70};
const platform::Rect kNameFrame{90, 40, 150, 34};
const platform::Rect kPriceFrame{90, 80, 80, 16};
const platform::Rect kTotalAmountFrame{240, 40, 70, 16};
const platform::Rect kTotalPriceFrame{200, 80, 110, 16};
constexpr double kBottomLineHeight = 10;

std::shared_ptr<platform::Label> label(const platform::Rect& frame, double size) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFont(size));
    return made;
}

// Asked anew for each order shown, so a row follows the context as it stands at that moment. Only
// the presence of the info counts here, not what it holds.
bool projectTakesPayments() {
    return screens::ScreenContext::shared().passwodInfo() != nullptr;
}

}  // namespace

// Members are initialised in the order the header declares them, not in the order written here.
// bottomLineView_ reads the frame of imageBgView_, so imageBgView_ must stay declared before it.
MicroMallLayout1OrderCell::MicroMallLayout1OrderCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      timeLabel_(label(kTimeFrame, 12)),
      statusLabel_(label(kStatusFrame, 13)),
      paystatusLabel_(label(kStatusFrame, 13)),
      imageBgView_(std::make_shared<platform::View>(kImageFrame)),
      thumbnailImageView_(std::make_shared<VornImageView>(platform::Rect{0, 0, 70, 70})),
      nameLabel_(VerticalAlignLabel::fromInterfaceFile(kNameFrame)),
      priceLabel_(label(kPriceFrame, 13)),
      totalAmountLabel_(label(kTotalAmountFrame, 12)),
      totalPriceLabel_(label(kTotalPriceFrame, 14)),
      bottomLineView_(std::make_shared<platform::View>(
          platform::Rect{0, screens::bottomOf(*imageBgView_) + 8, kWidth, kBottomLineHeight})),
      paystatusColour_(platform::Color::gray()) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    statusLabel_->setTextAlignment(platform::TextAlignment::Right);
    paystatusLabel_->setTextAlignment(platform::TextAlignment::Right);
    nameLabel_->setNumberOfLines(2);
    nameLabel_->setFont(platform::Font::systemFont(14));
    totalAmountLabel_->setTextAlignment(platform::TextAlignment::Right);
    totalPriceLabel_->setTextAlignment(platform::TextAlignment::Right);
    totalPriceLabel_->setTextColor(orange());
    totalPriceLabel_->setAdjustsFontSizeToFitWidth(true);
    imageBgView_->setCornerRadius(5);
    imageBgView_->setClipsToBounds(true);
    imageBgView_->addSubview(thumbnailImageView_);
    bottomLineView_->setBackgroundColor(platform::Color(0.95, 0.95, 0.95, 1));
    bottomLineView_->setBorderWidth(0.5);
    bottomLineView_->setBorderColor(ruleGrey());
    // The element type is spelled out because the parts are pointers to different view classes,
    // from which no common list type can be deduced.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             timeLabel_, paystatusLabel_, statusLabel_, imageBgView_, nameLabel_, priceLabel_,
             totalAmountLabel_, totalPriceLabel_, bottomLineView_}) {
        contentView().addSubview(part);
    }
    addRule(contentView(), {0, 30, kWidth, 0.5});
    setFrame({0, 0, kWidth, rowHeight()});
}

// The picture ends at 40 + 70 = 110, the bottom band starts 8 below at 118 and is 10 high, so the
// row is 128 high whichever order it shows.
double MicroMallLayout1OrderCell::rowHeight() const {
    return screens::bottomOf(*bottomLineView_);
}

void MicroMallLayout1OrderCell::clear() {
    amount_ = 0;
    // The cast gives the braced list a single pointer type, which the loop needs to deduce it.
    for (platform::Label* shown : {timeLabel_.get(), statusLabel_.get(), paystatusLabel_.get(),
                                   static_cast<platform::Label*>(nameLabel_.get()), priceLabel_.get(),
                                   totalAmountLabel_.get(), totalPriceLabel_.get()}) {
        shown->setText("");
    }
    statusLabel_->setTextColor(platform::Color::black());
    // The frames go back as well as the texts: showState and showFirstItem fit labels to their
    // words, and without this a longer word in the next order would be cut to the old width.
    statusLabel_->setFrame(kStatusFrame);
    paystatusLabel_->setTextColor(paystatusColour_);
    paystatusLabel_->setFrame(kStatusFrame);
    priceLabel_->setFrame(kPriceFrame);
    thumbnailImageView_->setImage(nullptr);
}

void MicroMallLayout1OrderCell::setDataInfo(const platform::Dictionary& order) {
    VornBaseTableViewCell::setDataInfo(order);
    clear();
    totalPriceLabel_->setText(orderTotalText(platform::valueForKey(order, "totalMoney")));
    timeLabel_->setText(platform::stringForKey(order, "createDate"));
    showState(order);
    // An order without items keeps what clear() left: no pieces, name, price or picture, and an
    // amount of 0. The check also guards showFirstItem, which reads items[0] unconditionally.
    const platform::Dictionary& items = platform::arrayForKey(order, "productOrderVOList");
    if (!items.empty()) {
        amount_ = totalPieces(items);
        totalAmountLabel_->setText(piecesText(amount_));
        showFirstItem(items);
    }
}

// The state word at the right edge; an order paid online reads "已支付," or "未支付," just before it.
void MicroMallLayout1OrderCell::showState(const platform::Dictionary& order) {
    const std::int64_t status = platform::integerForKey(order, "status");
    if (const auto word = orderStatusWord(status)) {
        statusLabel_->setText(*word);
        statusLabel_->setTextColor(orderStatusColor(status));
    }
    // Without a payment word the state keeps its full frame and right alignment, so nothing has to
    // be moved.
    const auto payment = paymentWord(order, projectTakesPayments());
    if (!payment) {
        return;
    }
    screens::fitWidthToText(*statusLabel_);
    platform::Rect state = statusLabel_->frame();
    // The state is placed first because the payment word is measured back from its left edge. With
    // a state 40 wide and a payment word 46 wide, the state starts at 320 - 5 - 40 = 275 and the
    // payment word at 275 - 46 = 229.
    state.origin.x = kWidth - kRightMargin - state.width();
    statusLabel_->setFrame(state);
    paystatusLabel_->setText(*payment + ",");
    screens::fitWidthToText(*paystatusLabel_);
    platform::Rect paid = paystatusLabel_->frame();
    paid.origin.x = state.x() - paid.width();
    paystatusLabel_->setFrame(paid);
    if (isPaid(order)) {
        paystatusLabel_->setTextColor(shippedGreen());
    }
}

void MicroMallLayout1OrderCell::showFirstItem(const platform::Dictionary& items) {
    const platform::Dictionary& first = items[0];
    priceLabel_->setText(priceLabelText(numberForKey(first, "price"), "￥"));
    screens::fitWidthToText(*priceLabel_);
    const std::string picture = platform::stringForKey(
        platform::valueAtIndex(platform::arrayForKey(first, "productImageVOList"), 0), "imageURL");
    // With no picture address the image stays empty, as clear() left it.
    if (!picture.empty()) {
        thumbnailImageView_->setNetworkImageByLocalFirst(picture, thumbnailImageView_->frame().size, true);
    }
    nameLabel_->setText(platform::stringForKey(first, "productName"));
}

}  // namespace vorn::mall
