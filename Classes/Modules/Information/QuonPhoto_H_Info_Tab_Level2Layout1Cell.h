// A row of the information category list: the category's name and an arrow, in a thin white frame.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::information {

class QuonPhoto_H_Info_Tab_Level2Layout1Cell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";

    QuonPhoto_H_Info_Tab_Level2Layout1Cell();

    void setDataInfo(const platform::Dictionary& record) override;

    platform::Label& titleLabel() const { return *titleLabel_; }
    platform::ImageView& arrowImageView() const { return *arrowImageView_; }

  private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> arrowImageView_;
};

}  // namespace vorn::information
