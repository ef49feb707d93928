/*
 * Shows an order's item list in a clipping view that is either one row or all rows high, with a
 * bar of totals and the toggle at its foot. measure() works out both heights and needs the table
 * to hold its rows already; layOut() and showToggleState() then apply the state in force, and have
 * to run again after flip(). The table keeps its full height in both states, so a switch moves the
 * bar and the clipping edge and leaves the list alone.
 */
#include "Classes/Modules/Mall/OrderItemsBlock.h"

#include <algorithm>

#include "Classes/Modules/Mall/MallLook.h"

namespace vorn::mall {
namespace {

constexpr double kWidth = 320;

}  // namespace

OrderItemsBlock::OrderItemsBlock(std::function<void()> toggled)
    : topView_(std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kMiddleHeight})),
      dataTableView_(std::make_shared<platform::TableView>(platform::Rect{0, 0, kWidth, 0})),
      middleView_(std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kMiddleHeight})),
      externButtonView_(std::make_shared<platform::Button>(platform::Rect{0, 0, 120, kMiddleHeight})),
      externImageView_(std::make_shared<platform::ImageView>(platform::Rect{10, 14, 12, 12})),
      externLabel_(std::make_shared<platform::Label>(platform::Rect{26, 10, 94, 20})),
      totalAmountLabel_(std::make_shared<platform::Label>(platform::Rect{120, 10, 60, 20})),
      totalPriceLabel_(std::make_shared<platform::Label>(platform::Rect{180, 10, 130, 20})) {
    // Clipping is what hides the rows after the first while collapsed, since the table itself is
    // laid out at full height.
    topView_->setClipsToBounds(true);
    dataTableView_->setScrollEnabled(false);
    dataTableView_->setSeparatorStyle(platform::TableViewSeparatorStyle::None);
    middleView_->setBackgroundColor(platform::Color::white());
    // A tap does not change expanded_ by itself: the callback has to call flip() and lay the block
    // out again.
    externButtonView_->addTarget(this, platform::ControlEvent::TouchUpInside,
                                 [toggled = std::move(toggled)](platform::Control&) { toggled(); });
    externButtonView_->setHidden(true);
    externLabel_->setFont(platform::Font::systemFont(12));
    externLabel_->setTextColor(platform::Color::gray());
    externButtonView_->addSubview(externImageView_);
    externButtonView_->addSubview(externLabel_);
    totalAmountLabel_->setFont(platform::Font::systemFont(13));
    totalPriceLabel_->setTextAlignment(platform::TextAlignment::Right);
    totalPriceLabel_->setTextColor(orange());
    totalPriceLabel_->setAdjustsFontSizeToFitWidth(true);
    middleView_->addSubview(externButtonView_);
    middleView_->addSubview(totalAmountLabel_);
    middleView_->addSubview(totalPriceLabel_);
    topView_->addSubview(dataTableView_);
    // Added after the table, so the bar is drawn over the row it covers while collapsed or
    // sliding.
    topView_->addSubview(middleView_);
}

// With three rows of 89 points the collapsed height is 89 + 40 = 129 and the expanded one 267 + 40
// = 307. Without rows both are the bar's 40 and the table gets no height. The bar and the outer
// view stay as they are until layOut().
void OrderItemsBlock::measure(double firstRowHeight, std::size_t rows) {
    if (rows == 0) {
        hideHeight_ = externHeight_ = kMiddleHeight;
    } else {
        hideHeight_ = firstRowHeight + kMiddleHeight;
        // Read from the table's content, so rows loaded after this call are not counted until it
        // is called again.
        externHeight_ = dataTableView_->contentSize().height + kMiddleHeight;
    }
    dataTableView_->setFrame({0, 0, kWidth, externHeight_ - kMiddleHeight});
    externButtonView_->setHidden(rows < 2);
}

void OrderItemsBlock::layOut() {
    const double shown = shownHeight();
    platform::Rect middle = middleView_->frame();
    middle.origin.y = shown - middle.height();
    middleView_->setFrame(middle);
    // The position is kept as the screen set it; the width and the height are written.
    const platform::Rect top = topView_->frame();
    topView_->setFrame({top.x(), top.y(), kWidth, shown});
}

void OrderItemsBlock::showToggleState() {
    externLabel_->setText(expanded_ ? "隐藏部分内容" : "显示全部内容");
    externImageView_->setImage(
        platform::Image::named(expanded_ ? "sc_catalog_close.png" : "sc_catalog_open.png"));
}

}  // namespace vorn::mall
