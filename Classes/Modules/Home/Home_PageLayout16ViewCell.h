// A row of the other products on home page layout 16: two product boxes side by side, each a picture,
// a name and a price over a button that reports the tap to the row's delegate.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace vorn {

class Home_PageLayout16ViewCell;

class Home_PageLayout16ViewCellDelegate {
  public:
    virtual ~Home_PageLayout16ViewCellDelegate() = default;
    // A product box was tapped: `row` the cell's tag less 100, `item` the row's index in the page's rows,
    // `index` 0 for the left box and 1 for the right.
    virtual void row(Home_PageLayout16ViewCell& cell, std::int64_t row, std::int64_t item,
                     std::int64_t index) = 0;
};

class Home_PageLayout16ViewCell : public VornBaseTableViewCell {
  public:
    static constexpr double kRowHeight = 218;
    static constexpr int kButtonTagBase = 100;

    Home_PageLayout16ViewCell();

    std::string_view kind() const override { return "Home_PageLayout16ViewCell"; }

    // Shows one or two product records; a box without a record hides.
    void setDataListInfo(const platform::Dictionary& products);
    // Reports the tapped box to the delegate.
    void cellButtonDidSelected(const platform::Button& sender);

    std::int64_t item() const { return item_; }
    void setItem(std::int64_t item) { item_ = item; }
    std::int64_t row() const { return row_; }
    void setRow(std::int64_t row) { row_ = row; }
    // Not owned: the page.
    void setCellDelegate(Home_PageLayout16ViewCellDelegate* delegate) { cellDelegate_ = delegate; }

    // The left (0) and the right (1) box and their parts.
    platform::View& productView(std::size_t box) const { return *boxes_[box].view; }
    VornImageView& productImage(std::size_t box) const { return *boxes_[box].image; }
    platform::Label& titleLabel(std::size_t box) const { return *boxes_[box].title; }
    platform::Label& priceLabel(std::size_t box) const { return *boxes_[box].price; }
    platform::Button& productButton(std::size_t box) const { return *boxes_[box].button; }

  private:
    struct Box {
        std::shared_ptr<platform::View> view;
        std::shared_ptr<VornImageView> image;
        std::shared_ptr<platform::Label> title;
        std::shared_ptr<platform::Label> price;
        std::shared_ptr<platform::Button> button;
    };
    void showProduct(const Box& box, const platform::Dictionary& product);

    std::array<Box, 2> boxes_;
    std::int64_t item_ = 0;
    std::int64_t row_ = 0;
    Home_PageLayout16ViewCellDelegate* cellDelegate_ = nullptr;
};

}  // namespace vorn
