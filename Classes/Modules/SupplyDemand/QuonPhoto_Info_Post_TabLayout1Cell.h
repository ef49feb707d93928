// The row of a post: its picture, title and text made plain, and a button that calls the post's phone.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornBorderImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace vorn::supplydemand {

class QuonPhoto_Info_Post_TabLayout1Cell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kRowHeight = 91;

    QuonPhoto_Info_Post_TabLayout1Cell();

    void setDataInfo(const platform::Dictionary& post) override;
    // Dials the post's "phone"; nothing for a missing or blank one.
    void callPhoneButtonAction();

    VornBorderImageView& thumbnailImageView() const { return *thumbnailImageView_; }
    platform::Label& label1() const { return *label1_; }
    platform::Label& label2() const { return *label2_; }
    platform::Label& label3() const { return *label3_; }
    platform::Button& callButton() const { return *callButton_; }

  private:
    std::shared_ptr<VornBorderImageView> thumbnailImageView_;
    std::shared_ptr<platform::Label> label1_;
    std::shared_ptr<platform::Label> label2_;
    std::shared_ptr<platform::Label> label3_;
    std::shared_ptr<platform::Button> callButton_;
};

}  // namespace vorn::supplydemand
