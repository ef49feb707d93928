/*
 * Shows one cart line, with a quantity that can be edited, a tap area and a delete button
 * uncovered by sliding. setItem fills the views and setRow stores the row number sent with taps,
 * deletions and new quantities. The Done bar, the return key, a slide and the left menu all close
 * the keyboard through endQuantityEditing; didEndEditing then clamps the typed text, writes it
 * back and tells the delegate. The line total is not recalculated there, but only when setItem
 * runs again.
 */
#include "Classes/Modules/Mall/MicroMallLayout1CartCell.h"

#include "Classes/Modules/Mall/MallLook.h"
#include "Classes/Modules/Mall/Money.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/GestureRecognizer.h"

namespace vorn::mall {
namespace {

// The row's own layout.
constexpr double kWidth = 320;
const platform::Rect kImageFrame{10, 10, 80, 80};
const platform::Rect kTitleFrame{100, 10, 130, 34};
// The y of 0 is a starting value; placeVariantLines sets the real top when an item is shown.
const platform::Rect kVariantFrame{100, 0, 130, 14};
const platform::Rect kUnitPriceFrame{100, 80, 120, 16};
const platform::Rect kEditFrame{236, 10, 74, 30};
const platform::Rect kTotalFrame{200, 80, 110, 16};
constexpr double kBottomLineY = 105;
constexpr double kVariantGap = 2;

// A missing or blank value gives an empty line without its caption, and placeVariantLines relies
// on that emptiness to close the gap.
std::string variantLine(const char* caption, const OptionalText& value) {
    if (!value || platform::isBlank(*value)) {
        return {};
    }
    return platform::format("%@:%@", caption, *value);
}

std::shared_ptr<platform::Label> priceLabel(const platform::Rect& frame) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::systemFont(13));
    label->setTextColor(orange());
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

std::shared_ptr<platform::Label> variantLabel() {
    auto label = std::make_shared<platform::Label>(kVariantFrame);
    label->setFont(platform::Font::systemFont(11));
    label->setTextColor(platform::Color::gray());
    return label;
}

}  // namespace

// hideButton_ is 226 points wide and so ends short of the quantity box, which starts at x 236.
MicroMallLayout1CartCell::MicroMallLayout1CartCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      imageBgView_(std::make_shared<platform::View>(kImageFrame)),
      thumbnailImageView_(std::make_shared<VornImageView>(platform::Rect{0, 0, 80, 80})),
      label1_(VerticalAlignLabel::fromInterfaceFile(kTitleFrame)),
      colorLabel_(variantLabel()),
      sizeLabel_(variantLabel()),
      label2_(priceLabel(kUnitPriceFrame)),
      editView_(std::make_shared<platform::View>(kEditFrame)),
      amountTextField_(std::make_shared<platform::TextField>(platform::Rect{0, 0, 74, 30})),
      amountLabel_(std::make_shared<platform::Label>(platform::Rect{0, 0, 74, 30})),
      totalPriceLabel_(priceLabel(kTotalFrame)),
      hideButton_(std::make_shared<platform::Button>(platform::Rect{0, 0, 226, kBottomLineY})),
      bottomView_(std::make_shared<platform::View>(platform::Rect{0, kBottomLineY - 5, kWidth, 5})),
      bottomLineView_(std::make_shared<platform::View>(platform::Rect{0, kBottomLineY, kWidth, 0.5})) {
    build();
}

MicroMallLayout1CartCell::~MicroMallLayout1CartCell() {
    // A row that goes gives up the keyboard without telling a screen that may be going with it.
    cellDelegate_ = nullptr;
    // The field loses its delegate before it gives up the keyboard, so didEndEditing is not called
    // on a cell that is being destroyed.
    amountTextField_->setDelegate(nullptr);
    if (amountTextField_->isFirstResponder()) {
        amountTextField_->resignFirstResponder();
    }
}

void MicroMallLayout1CartCell::build() {
    setFrame({0, 0, kWidth, rowHeight()});
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    label1_->setFont(platform::Font::systemFont(14));
    label1_->setNumberOfLines(2);
    imageBgView_->setCornerRadius(5);
    imageBgView_->setClipsToBounds(true);
    imageBgView_->addSubview(thumbnailImageView_);
    amountTextField_->setKeyboardType(platform::KeyboardType::NumberPad);
    amountTextField_->setTextAlignment(platform::TextAlignment::Center);
    amountTextField_->setCornerRadius(3);
    amountTextField_->setBorderWidth(0.5);
    amountTextField_->setBorderColor(ruleGrey());
    amountTextField_->setDelegate(this);
    // A number pad has no return key, so the bar above it offers the button that ends the editing.
    amountTextField_->setInputAccessoryView(
        screens::makeDoneToolbar([this] { endQuantityEditing(); }, screens::languageText("CONFIRM_STRING")));
    amountLabel_->setHidden(true);
    editView_->addSubview(amountLabel_);
    editView_->addSubview(amountTextField_);
    editView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        [this](platform::GestureRecognizer&) { amountTextField_->becomeFirstResponder(); }));
    hideButton_->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control&) {
        if (cellDelegate_ != nullptr) {
            cellDelegate_->didSelectIndex(*this, row_);
        }
    });
    bottomLineView_->setBackgroundColor(ruleGrey());
    // Editing ends before the row slides, so a typed quantity is reported first. An uncovered row
    // then reports its index path and a covered one nullopt, which lets the delegate know which
    // row is open.
    slider_ = std::make_unique<SlideDeleteRow>(
        *this, kBottomLineY,
        SlideDeleteRow::Reactions{.beforeSlide = [this] { endQuantityEditing(); },
                                  .slid =
                                      [this](bool uncovered) {
                                          if (cellDelegate_ != nullptr) {
                                              cellDelegate_->cartLayout1CellUpdateItemStatus(
                                                  uncovered ? std::optional(indexPath()) : std::nullopt);
                                          }
                                      },
                                  .deleteTapped =
                                      [this] {
                                          if (cellDelegate_ != nullptr) {
                                              cellDelegate_->didDeleteItem(*this, row_);
                                          }
                                      }});
    // Later subviews lie above earlier ones: hideButton_ covers the picture and the labels to
    // catch taps, and editView_ follows it so that the quantity box stays reachable.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             imageBgView_, label1_, colorLabel_, sizeLabel_, label2_, totalPriceLabel_, hideButton_,
             editView_, bottomView_}) {
        slider_->moveView().addSubview(part);
    }
    // The line is added to the content view, not to the moving view, so it stays in place while
    // the row slides.
    contentView().addSubview(bottomLineView_);
    observations_.observe(screens::kShowLeftMenu,
                          [this](const platform::Notification&) { endQuantityEditing(); });
}

// Needed again whenever the cell serves another row, because the tap, delete and quantity
// callbacks send row_ and the field's tag is derived from it.
void MicroMallLayout1CartCell::setRow(int row) {
    row_ = row;
    amountTextField_->setTag(kQuantityFieldTag + row);
}

double MicroMallLayout1CartCell::rowHeight() const {
    // The half point is the height of the bottom line: 105 + 0.5 = 105.5.
    return kBottomLineY + 0.5;
}

void MicroMallLayout1CartCell::setItem(const VornCartItem& item) {
    cartItem_ = item;
    label1_->setText(textOrEmpty(item.title));
    colorLabel_->setText(variantLine("颜色", item.color));
    sizeLabel_->setText(variantLine("尺寸", item.size));
    // Has to follow both variant texts, since the place of the size line depends on whether the
    // colour text is empty.
    placeVariantLines();
    label2_->setText(priceLabelText(item.price));
    amountTextField_->setText(std::to_string(item.amount));
    amountLabel_->setText(amountTextField_->text());
    totalPriceLabel_->setText(lineTotalText(item));
    // The old picture is removed first, so a reused cell does not show the former item's picture
    // while the new one loads or when there is none.
    thumbnailImageView_->setImage(nullptr);
    const std::string picture = textOrEmpty(item.imageUrl);
    if (!picture.empty()) {
        thumbnailImageView_->setNetworkImage(
            picture,
            {.dimension = thumbnailImageView_->frame().size, .animated = false, .saveToLocal = true});
    }
    // Brings back the delete setting that showNoLine may have switched off on the slider.
    slider_->setShowDelete(showDelete_);
}

// Empties the cell for a row without a cart line. showDelete_ keeps its value, so the next setItem
// can restore the delete button.
void MicroMallLayout1CartCell::showNoLine() {
    cartItem_ = {};
    for (platform::Label* text :
         std::initializer_list<platform::Label*>{label1_.get(), colorLabel_.get(), sizeLabel_.get(),
                                                 label2_.get(), amountLabel_.get(), totalPriceLabel_.get()}) {
        text->setText("");
    }
    amountTextField_->setText("");
    thumbnailImageView_->setImage(nullptr);
    slider_->setShowDelete(false);
}

// The colour line 2 points under the name; the size line 2 points under the colour line, or under the
// name when there is no colour.
void MicroMallLayout1CartCell::placeVariantLines() {
    // The name ends at 10 + 34 = 44, so the colour line starts at 46 and ends at 60, and the size
    // line starts at 62, or at 46 without a colour.
    screens::setTop(*colorLabel_, screens::bottomOf(*label1_) + kVariantGap);
    const platform::View& above =
        colorLabel_->text().empty() ? static_cast<platform::View&>(*label1_) : *colorLabel_;
    screens::setTop(*sizeLabel_, screens::bottomOf(above) + kVariantGap);
}

// Turns typed text into a quantity from 1 to kLargestAmount; a result of zero or less becomes 1.
std::int64_t MicroMallLayout1CartCell::clampedAmount(std::string_view typed) {
    const std::string trimmed = platform::trim(typed);
    const bool allDigits = !trimmed.empty() && trimmed.find_first_not_of("0123456789") == std::string::npos;
    // Leading zeros do not count: "00012" has two significant digits and is parsed, while "12345"
    // has five and returns at once, so no overlong number reaches the parser. The npos test
    // matters for zeros alone: for "0000" the unsigned subtraction would wrap to 5 and pass as too
    // long.
    if (allDigits && trimmed.find_first_not_of('0') != std::string::npos &&
        trimmed.size() - trimmed.find_first_not_of('0') > 4) {
        return kLargestAmount;  // too long to count: far above the largest quantity
    }
    const std::int64_t amount = platform::integerValueOfText(trimmed);
    if (amount <= 0) {
        return 1;
    }
    return std::min(amount, kLargestAmount);
}

void MicroMallLayout1CartCell::endQuantityEditing() {
    // Without the check, a slide or an opening menu would also ask a field to resign that is not
    // being edited.
    if (amountTextField_->isFirstResponder()) {
        amountTextField_->resignFirstResponder();
    }
}

// The whole quantity is selected, so the first key typed replaces it rather than adding a digit.
void MicroMallLayout1CartCell::didBeginEditing(platform::TextInput& input) {
    input.selectAll();
    if (cellDelegate_ != nullptr) {
        cellDelegate_->beginEditAtIndexPath(*this, indexPath());
    }
}

bool MicroMallLayout1CartCell::shouldReturn(platform::TextInput& /*input*/) {
    endQuantityEditing();
    return true;
}

void MicroMallLayout1CartCell::didEndEditing(platform::TextInput& /*input*/) {
    // The clamped amount is written back before the delegate hears of it, so field and report
    // agree: typing 0 shows 1 and sends 1. The delegate is told even when the quantity is
    // unchanged, and cartItem_ keeps its old amount until setItem.
    const std::int64_t amount = clampedAmount(amountTextField_->text());
    amountTextField_->setText(std::to_string(amount));
    amountLabel_->setText(amountTextField_->text());
    if (cellDelegate_ != nullptr) {
        cellDelegate_->didUpdateItem(*this, row_, amount);
    }
}

}  // namespace vorn::mall
