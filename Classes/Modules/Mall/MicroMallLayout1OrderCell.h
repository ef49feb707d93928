// An order's row in the order list: its time, its state (after the payment word of an order paid
// online), its first product's picture, name and price, the pieces of all its items and its total. A
// reused row is cleared before it is filled, so nothing of the order it showed before remains.
#pragma once

#include <memory>

#include "Classes/Modules/Mall/Money.h"
#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VerticalAlignLabel.h"
#include "Classes/Widgets/VornImageView.h"

namespace vorn::mall {

class MicroMallLayout1OrderCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";

    MicroMallLayout1OrderCell();

    std::string_view kind() const override { return "MicroMallLayout1OrderCell"; }
    void setDataInfo(const platform::Dictionary& order) override;
    double rowHeight() const;

    platform::Label& timeLabel() const { return *timeLabel_; }
    platform::Label& statusLabel() const { return *statusLabel_; }
    platform::Label& paystatusLabel() const { return *paystatusLabel_; }
    VornImageView& thumbnailImageView() const { return *thumbnailImageView_; }
    VerticalAlignLabel& nameLabel() const { return *nameLabel_; }
    platform::Label& priceLabel() const { return *priceLabel_; }
    platform::Label& totalAmountLabel() const { return *totalAmountLabel_; }
    platform::Label& totalPriceLabel() const { return *totalPriceLabel_; }
    Pieces amount() const { return amount_; }

  private:
    void clear();
    void showState(const platform::Dictionary& order);
    void showFirstItem(const platform::Dictionary& items);

    Pieces amount_ = 0;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Label> paystatusLabel_;
    std::shared_ptr<platform::View> imageBgView_;
    std::shared_ptr<VornImageView> thumbnailImageView_;
    std::shared_ptr<VerticalAlignLabel> nameLabel_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> totalAmountLabel_;
    std::shared_ptr<platform::Label> totalPriceLabel_;
    std::shared_ptr<platform::View> bottomLineView_;
    platform::Color paystatusColour_;
};

}  // namespace vorn::mall
