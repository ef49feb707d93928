// A cart line's row: picture, name, colour and size lines, unit price, the quantity field and the
// line total, over a delete button that a left swipe uncovers at the right end. The row tells the cart
// screen what the member does with it; the screen decides.
#pragma once

#include <memory>
#include <optional>

#include "Classes/Modules/Mall/SlideDeleteRow.h"
#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"
#include "Classes/Widgets/VerticalAlignLabel.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextInput.h"

namespace vorn::mall {

class MicroMallLayout1CartCell;

class MicroMallLayout1CartCellDelegate {
  public:
    virtual ~MicroMallLayout1CartCellDelegate() = default;
    virtual void didSelectIndex(MicroMallLayout1CartCell& cell, int row) = 0;
    virtual void beginEditAtIndexPath(MicroMallLayout1CartCell& cell, platform::IndexPath indexPath) = 0;
    virtual void didDeleteItem(MicroMallLayout1CartCell& cell, int row) = 0;
    virtual void didUpdateItem(MicroMallLayout1CartCell& cell, int row, std::int64_t amount) = 0;
    // The delete button's slide ended: the row's path when it is uncovered, none when covered again.
    virtual void cartLayout1CellUpdateItemStatus(std::optional<platform::IndexPath> indexPath) = 0;
};

class MicroMallLayout1CartCell : public VornBaseTableViewCell, public platform::TextInputDelegate {
  public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kDeleteWidth = SlideDeleteRow::kDeleteWidth;
    static constexpr double kSlideSeconds = SlideDeleteRow::kSlideSeconds;
    static constexpr std::int64_t kLargestAmount = 9999;
    // The quantity field of row n carries the tag 500 + n, so the console can reach it.
    static constexpr int kQuantityFieldTag = 500;

    MicroMallLayout1CartCell();
    ~MicroMallLayout1CartCell() override;

    std::string_view kind() const override { return "MicroMallLayout1CartCell"; }

    // What the screen tells every row it draws, in this order.
    void configureShowDelete(bool showDelete) { showDelete_ = showDelete; }
    void canEditing(bool canEdit) { editView_->setUserInteractionEnabled(canEdit); }
    void setCellDelegate(MicroMallLayout1CartCellDelegate* delegate) { cellDelegate_ = delegate; }
    void setItem(const VornCartItem& item);
    // A row whose line could not be read shows none (never the line the cell showed before), and its
    // actions act on none.
    void showNoLine();
    void setRow(int row);

    const VornCartItem& cartItem() const { return cartItem_; }
    bool showDelete() const { return slider_->showDelete(); }
    int row() const { return row_; }
    // Down to the bottom line.
    double rowHeight() const;

    // The quantity as editing leaves it: 1 for nothing, letters or a count below 1, at most 9999.
    static std::int64_t clampedAmount(std::string_view typed);
    void endQuantityEditing();

    platform::View& moveView() const { return slider_->moveView(); }
    platform::Label& label1() const { return *label1_; }
    platform::Label& colorLabel() const { return *colorLabel_; }
    platform::Label& sizeLabel() const { return *sizeLabel_; }
    platform::Label& label2() const { return *label2_; }
    platform::View& editView() const { return *editView_; }
    platform::TextField& amountTextField() const { return *amountTextField_; }
    platform::Label& amountLabel() const { return *amountLabel_; }
    platform::Label& totalPriceLabel() const { return *totalPriceLabel_; }
    platform::Button& hideButton() const { return *hideButton_; }
    platform::Button& deleteButton() const { return slider_->deleteButton(); }
    VornImageView& thumbnailImageView() const { return *thumbnailImageView_; }

    void didBeginEditing(platform::TextInput& input) override;
    void didEndEditing(platform::TextInput& input) override;
    // The return key ends the quantity's editing, as the keyboard bar's button does.
    bool shouldReturn(platform::TextInput& input) override;

  private:
    void build();
    void placeVariantLines();
    platform::IndexPath indexPath() const { return {0, row_}; }

    VornCartItem cartItem_;
    bool showDelete_ = false;
    int row_ = 0;
    MicroMallLayout1CartCellDelegate* cellDelegate_ = nullptr;
    std::unique_ptr<SlideDeleteRow> slider_;
    std::shared_ptr<platform::View> imageBgView_;
    std::shared_ptr<VornImageView> thumbnailImageView_;
    std::shared_ptr<VerticalAlignLabel> label1_;
    std::shared_ptr<platform::Label> colorLabel_;
    std::shared_ptr<platform::Label> sizeLabel_;
    std::shared_ptr<platform::Label> label2_;
    std::shared_ptr<platform::View> editView_;
    std::shared_ptr<platform::TextField> amountTextField_;
    std::shared_ptr<platform::Label> amountLabel_;
    std::shared_ptr<platform::Label> totalPriceLabel_;
    std::shared_ptr<platform::Button> hideButton_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::View> bottomLineView_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::mall
