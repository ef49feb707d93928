// The row of a forum section: its picture, its name, and its counts of topics ("主题:%d") and posts
// ("帖子:%d"), the second count 20 points right of the first.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::community {

class QuonforumLayout1Cell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kRowHeight = 78;

    QuonforumLayout1Cell();

    void setDataInfo(const platform::Dictionary& section) override;

    VornImageView& imageIcon() const { return *imageIcon_; }
    platform::Label& titileLabel() const { return *titileLabel_; }
    platform::Label& themeLabel() const { return *themeLabel_; }
    platform::Label& countLabel() const { return *countLabel_; }

  private:
    std::shared_ptr<VornImageView> imageIcon_;
    std::shared_ptr<platform::Label> titileLabel_;
    std::shared_ptr<platform::Label> themeLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::View> lineLabel1_;
    std::shared_ptr<platform::View> line2Label_;
};

}  // namespace vorn::community
