// The branch row of the merchant list (also of the favourites and the home pages): picture, name,
// address, telephone and a recommendation mark.
#pragma once

#include <memory>

#include "Classes/Screens/RowBackgroundCell.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornBorderImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::merchant {

class QuonAbout_MerchantLayout1Cell : public VornBaseTableViewCell, public RowBackgroundCell {
  public:
    static constexpr double kRowHeight = 91;

    QuonAbout_MerchantLayout1Cell();

    std::string_view kind() const override { return "QuonAbout_MerchantLayout1Cell"; }
    void setDataInfo(const platform::Dictionary& branch) override;

    VornBorderImageView& thumbnailImageView() const { return *thumbnailImageView_; }
    platform::Label& label1() const { return *label1_; }
    platform::Label& label2() const { return *label2_; }
    platform::Label& label3() const { return *label3_; }
    platform::Label& isRemandLabel() const { return *isRemandLabel_; }
    platform::Label& tagLabel() const { return *tagLabel_; }
    platform::View& lineView() const { return *lineView_; }
    // The row's background, which a home page may colour.
    platform::View& view1() const override { return *view1_; }

  private:
    std::shared_ptr<platform::View> view1_;
    std::shared_ptr<VornBorderImageView> thumbnailImageView_;
    std::shared_ptr<platform::Label> label1_;
    std::shared_ptr<platform::Label> label2_;
    std::shared_ptr<platform::Label> label3_;
    std::shared_ptr<platform::Label> isRemandLabel_;
    std::shared_ptr<platform::Label> tagLabel_;
    std::shared_ptr<platform::View> lineView_;
};

// The row of the merchant filter pages: a place's or category's name, ticked and highlighted when it is
// the row chosen.
class QuonAbout_MerchantLayout1CommonCell : public VornBaseTableViewCell, public CellStatusReceiver {
  public:
    static constexpr double kRowHeight = 44;

    QuonAbout_MerchantLayout1CommonCell();

    std::string_view kind() const override { return "QuonAbout_MerchantLayout1CommonCell"; }
    void configureCellStatus(bool chosen) override { isSelected_ = chosen; }
    void setDataInfo(const platform::Dictionary& record) override;

    bool isSelected() const { return isSelected_; }
    platform::Label& areaLabel() const { return *areaLabel_; }
    platform::View& bgImageView() const { return *bgImageView_; }
    platform::Label& tickImageView() const { return *tickImageView_; }

  private:
    bool isSelected_ = false;
    std::shared_ptr<platform::View> bgImageView_;
    std::shared_ptr<platform::Label> areaLabel_;
    std::shared_ptr<platform::Label> tickImageView_;
};

}  // namespace vorn::merchant
