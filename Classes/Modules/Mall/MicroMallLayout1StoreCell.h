// A product favourite's row: picture, name, price with its unit line, stars and a cart button, over a
// delete button that a left swipe uncovers. The display-only edition shows neither prices nor the cart.
#pragma once

#include <memory>
#include <optional>

#include "Classes/Modules/Mall/SlideDeleteRow.h"
#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VerticalAlignLabel.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/TableView.h"

namespace vorn::mall {

class MicroMallLayout1StoreCell;

// Receives what happens on a row. The cell passes itself along with the row or product, except for
// the slide report, which carries just a position.
class MicroMallLayout1StoreCellDelegate {
  public:
    virtual ~MicroMallLayout1StoreCellDelegate() = default;
    virtual void addToCart(MicroMallLayout1StoreCell& cell, const platform::Dictionary& product) = 0;
    // Gets the index path of a row whose delete button was uncovered, or nothing when a row was
    // covered again.
    virtual void storeLayout1CellUpdateItemStatus(std::optional<platform::IndexPath> indexPath) = 0;
    virtual void didDeleteItem(MicroMallLayout1StoreCell& cell, int row) = 0;
    // Sent for a tap left of the cart button, through the button that covers the picture and
    // texts.
    virtual void didSelectIndex(MicroMallLayout1StoreCell& cell, int row) = 0;
};

// The cell holds its delegate as a plain pointer and keeps one row number for its reports, so the
// owner of the list must keep both current while rows are reused.
class MicroMallLayout1StoreCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kRowHeight = 90;
    static constexpr int kCartButtonTag = 600;

    MicroMallLayout1StoreCell();

    std::string_view kind() const override { return "MicroMallLayout1StoreCell"; }

    // Takes effect at the next setDataInfo, so call it before setting the product. Until then
    // showDelete() still answers with the slider's former state.
    void configureShowDelete(bool showDelete) { showDelete_ = showDelete; }
    // Switches the cart button's touches alone. Selecting and deleting the row go on working.
    void canEditing(bool canEdit) { addCartButton_->setUserInteractionEnabled(canEdit); }
    void setDataInfo(const platform::Dictionary& product) override;
    // Also tags the cart button 600 + row, so the console can reach it.
    void setRow(int row) {
        row_ = row;
        addCartButton_->setTag(kCartButtonTag + row);
    }
    // Not owned. Set it to null before the delegate goes away, as later taps would still call it.
    void setCellDelegate(MicroMallLayout1StoreCellDelegate* delegate) { cellDelegate_ = delegate; }

    // The product record that a tap on the cart button hands to the delegate.
    const platform::Dictionary& cartInfo() const { return dataInfo(); }
    bool showDelete() const { return slider_->showDelete(); }
    int row() const { return row_; }
    platform::View& moveView() const { return slider_->moveView(); }
    platform::Button& deleteButton() const { return slider_->deleteButton(); }
    platform::Button& addCartButton() const { return *addCartButton_; }
    platform::Button& hideButton() const { return *hideButton_; }
    VerticalAlignLabel& label1() const { return *label1_; }
    platform::Label& priceLabel() const { return *priceLabel_; }
    platform::Label& unitLabel() const { return *unitLabel_; }
    platform::ImageView& ratingImageView() const { return *ratingImageView_; }
    VornImageView& thumbnailImageView() const { return *thumbnailImageView_; }

  private:
    bool showDelete_ = false;
    // Read at the moment of a tap or swipe. A stale value would make the delegate act on another
    // product.
    int row_ = 0;
    MicroMallLayout1StoreCellDelegate* cellDelegate_ = nullptr;
    // Created in the constructor's body, after the views it will carry. The accessors above
    // dereference it without a check.
    std::unique_ptr<SlideDeleteRow> slider_;
    std::shared_ptr<VornImageView> thumbnailImageView_;
    std::shared_ptr<VerticalAlignLabel> label1_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> unitLabel_;
    std::shared_ptr<platform::ImageView> ratingImageView_;
    // Shows the cart picture; the touches belong to addCartButton_, which lies over it.
    std::shared_ptr<platform::ImageView> storeAddCartView_;
    std::shared_ptr<platform::Button> addCartButton_;
    std::shared_ptr<platform::Button> hideButton_;
};

}  // namespace vorn::mall
