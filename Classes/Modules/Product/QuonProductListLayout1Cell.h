// The product list's row: picture, name, price with its unit line, stars, and a cart button that
// reports the row's product to the list. The display-only edition shows neither prices nor the cart.
#pragma once

#include <memory>

#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VerticalAlignLabel.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::product {

class QuonProductListLayout1Cell : public VornBaseTableViewCell, public ProductListCellDelegateReceiver {
  public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kRowHeight = 82;

    QuonProductListLayout1Cell();

    std::string_view kind() const override { return "QuonProductListLayout1Cell"; }

    // Renders the product record, kept as `cartInfo`.
    void setDataInfo(const platform::Dictionary& product) override;
    // Not owned: the list showing the row.
    void setDelegate(QuonProductListCellDelegate* delegate) override { delegate_ = delegate; }
    const platform::Dictionary& cartInfo() const { return dataInfo(); }
    void addCartButtonAction();

    VornImageView& thumbnailImageView() const { return *thumbnailImageView_; }
    VerticalAlignLabel& label1() const { return *label1_; }
    platform::Label& priceLabel() const { return *priceLabel_; }
    platform::Label& unitLabel() const { return *unitLabel_; }
    platform::ImageView& ratingImageView() const { return *ratingImageView_; }
    platform::View& bgView() const { return *bgView_; }
    platform::ImageView& addShopcarImageview() const { return *addShopcarImageview_; }
    platform::Button& addShopcarButton() const { return *addShopcarButton_; }

  private:
    void showPrice(const platform::Dictionary& product);
    void showPicture(const platform::Dictionary& product);

    QuonProductListCellDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<VornImageView> thumbnailImageView_;
    std::shared_ptr<VerticalAlignLabel> label1_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> unitLabel_;
    std::shared_ptr<platform::ImageView> ratingImageView_;
    std::shared_ptr<platform::ImageView> addShopcarImageview_;
    std::shared_ptr<platform::Button> addShopcarButton_;
};

}  // namespace vorn::product
