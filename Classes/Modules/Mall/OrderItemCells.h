// The rows of an order's items: the order form's row of a cart line (MicroMallLayout1OrderCell2) and its
// twin, the order detail's row of an item record (MicroMallLayout1OrderDetailCell). Both show the
// picture, the name, the colour and size lines, the unit price and the pieces; the row ends 8 points
// under the picture with a rule.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"
#include "Classes/Widgets/VerticalAlignLabel.h"
#include "Classes/Widgets/VornImageView.h"

namespace vorn::mall {

class OrderItemCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";

    OrderItemCell();

    VornImageView& thumbnailImageView() const { return *thumbnailImageView_; }
    VerticalAlignLabel& label1() const { return *label1_; }
    platform::Label& colorLabel() const { return *colorLabel_; }
    platform::Label& sizeLabel() const { return *sizeLabel_; }
    platform::Label& priceLabel() const { return *priceLabel_; }
    platform::Label& amountLabel() const { return *amountLabel_; }
    platform::View& imageBgView() const { return *imageBgView_; }

  protected:
    struct Item {
        std::string name;
        std::string picture;
        OptionalText color;
        OptionalText size;
        std::string price;   // as shown, "￥12.50"
        std::string pieces;  // as shown
    };
    void show(const Item& item);

  private:
    std::shared_ptr<platform::View> imageBgView_;
    std::shared_ptr<VornImageView> thumbnailImageView_;
    std::shared_ptr<VerticalAlignLabel> label1_;
    std::shared_ptr<platform::Label> colorLabel_;
    std::shared_ptr<platform::Label> sizeLabel_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> amountLabel_;
    std::shared_ptr<platform::Label> label2_;
    std::shared_ptr<platform::View> rule_;
};

// The order form's row: a cart line.
class MicroMallLayout1OrderCell2 : public OrderItemCell {
  public:
    MicroMallLayout1OrderCell2();
    std::string_view kind() const override { return "MicroMallLayout1OrderCell2"; }
    void setItem(const VornCartItem& item);
    const VornCartItem& cartItem() const { return cartItem_; }

  private:
    VornCartItem cartItem_;
};

// The order detail's row: an item record of the detail reply.
class MicroMallLayout1OrderDetailCell : public OrderItemCell {
  public:
    std::string_view kind() const override { return "MicroMallLayout1OrderDetailCell"; }
    void setDataInfo(const platform::Dictionary& item) override;
};

}  // namespace vorn::mall
