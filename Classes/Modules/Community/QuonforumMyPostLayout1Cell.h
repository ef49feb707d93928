// The row of one of the member's own (or collected) forum topics: the title after the pinned mark of a
// pinned topic, the text made plain, the counts of readings and replies, and the day it was written
// at the right.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::community {

class QuonforumMyPostLayout1Cell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kRowHeight = 80;

    QuonforumMyPostLayout1Cell();

    void setDataInfo(const platform::Dictionary& topic) override;

    platform::Label& titileLabel() const { return *titileLabel_; }
    platform::Label& mcontentLabel() const { return *mcontentLabel_; }
    platform::Label& countLabel() const { return *countLabel_; }
    platform::Label& topLable() const { return *topLable_; }
    platform::Label& datalable() const { return *datalable_; }
    platform::Label& readtimeslable() const { return *readtimeslable_; }
    platform::Label& replytimeslable() const { return *replytimeslable_; }

  private:
    std::shared_ptr<platform::Label> titileLabel_;
    std::shared_ptr<platform::Label> mcontentLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::Label> topLable_;
    std::shared_ptr<platform::Label> datalable_;
    std::shared_ptr<platform::ImageView> readtimesimage_;
    std::shared_ptr<platform::Label> readtimeslable_;
    std::shared_ptr<platform::ImageView> replytimesimage_;
    std::shared_ptr<platform::Label> replytimeslable_;
    std::shared_ptr<platform::View> lineLabel1_;
    std::shared_ptr<platform::View> line2Label_;
};

}  // namespace vorn::community
