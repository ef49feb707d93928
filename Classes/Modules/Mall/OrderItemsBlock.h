// The upper part of the order form and of the order detail: the list of the order's items, shown
// collapsed to its first row or expanded to all of them, and at its foot the totals (pieces and price)
// with the toggle between the two ("显示全部内容" / "隐藏部分内容"), offered from two items on.
#pragma once

#include <functional>
#include <memory>

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

namespace vorn::mall {

class OrderItemsBlock {
  public:
    static constexpr double kMiddleHeight = 40;
    static constexpr double kSlideSeconds = 0.3;

    // `toggled` runs when the toggle is tapped (the screen flips and lays itself out).
    explicit OrderItemsBlock(std::function<void()> toggled);

    platform::View& topView() const { return *topView_; }
    platform::TableView& dataTableView() const { return *dataTableView_; }
    platform::View& middleView() const { return *middleView_; }
    platform::Button& externButtonView() const { return *externButtonView_; }
    platform::Label& externLabel() const { return *externLabel_; }
    platform::Label& totalAmountLabel() const { return *totalAmountLabel_; }
    platform::Label& totalPriceLabel() const { return *totalPriceLabel_; }

    bool isExpanded() const { return expanded_; }
    void flip() { expanded_ = !expanded_; }
    // The heights of the two states once the list holds its rows; the toggle shows from two rows on.
    void measure(double firstRowHeight, std::size_t rows);
    double shownHeight() const { return expanded_ ? externHeight_ : hideHeight_; }
    // The list and the totals for the state in force (animatable).
    void layOut();
    // The toggle's text and picture for the state in force, once the layout is done.
    void showToggleState();

  private:
    bool expanded_ = false;
    double hideHeight_ = kMiddleHeight;
    double externHeight_ = kMiddleHeight;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::TableView> dataTableView_;
    std::shared_ptr<platform::View> middleView_;
    std::shared_ptr<platform::Button> externButtonView_;
    std::shared_ptr<platform::ImageView> externImageView_;
    std::shared_ptr<platform::Label> externLabel_;
    std::shared_ptr<platform::Label> totalAmountLabel_;
    std::shared_ptr<platform::Label> totalPriceLabel_;
};

}  // namespace vorn::mall
