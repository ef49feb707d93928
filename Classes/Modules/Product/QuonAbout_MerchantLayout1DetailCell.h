// The row in which a merchant's detail lists the merchant's products: picture, name, a short
// description, a date, the price with its unit line and a caption with stars, on the skin's row
// background. It has no cart control; the display-only edition shows neither price nor stars.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VerticalAlignLabel.h"
#include "Classes/Widgets/VornBorderImageView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::product {

class QuonAbout_MerchantLayout1DetailCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kRowHeight = 110;

    QuonAbout_MerchantLayout1DetailCell();

    std::string_view kind() const override { return "QuonAbout_MerchantLayout1DetailCell"; }

    void setDataInfo(const platform::Dictionary& product) override;

    VornBorderImageView& thumbnailImageView() const { return *thumbnailImageView_; }
    platform::ImageView& bgImageView() const { return *bgImageView_; }
    platform::Label& label1() const { return *label1_; }
    VerticalAlignLabel& label2() const { return *label2_; }
    platform::Label& label3() const { return *label3_; }
    platform::Label& introductionLabel() const { return *introductionLabel_; }
    platform::Label& priceLabel() const { return *priceLabel_; }
    platform::Label& unitLabel() const { return *unitLabel_; }
    platform::ImageView& ratingImageView() const { return *ratingImageView_; }

  private:
    void showDescription(const platform::Dictionary& product);
    void showPriceAndStars(const platform::Dictionary& product);

    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<VornBorderImageView> thumbnailImageView_;
    std::shared_ptr<platform::Label> label1_;
    std::shared_ptr<VerticalAlignLabel> label2_;
    std::shared_ptr<platform::Label> label3_;
    std::shared_ptr<platform::Label> introductionLabel_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> unitLabel_;
    std::shared_ptr<platform::ImageView> ratingImageView_;
};

}  // namespace vorn::product
