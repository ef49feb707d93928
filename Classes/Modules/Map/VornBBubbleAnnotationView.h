// The plainest callout bubble: the place's address alone, in white centred text on the speech-bubble
// background, with no buttons and no delegate. Nothing shows one yet.
#pragma once

#include <memory>

#include "Classes/Modules/Map/MapBubbleView.h"

namespace vorn {

class VornBBubbleAnnotationView final : public platform::View {
  public:
    static constexpr double kWidestText = 260;
    static constexpr double kTextInset = 10;

    VornBBubbleAnnotationView();

    std::string_view kind() const override { return "VornBBubbleAnnotationView"; }

    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    void setDataInfo(platform::Dictionary dataInfo) { dataInfo_ = std::move(dataInfo); }
    platform::Label& titleLabel() const { return *titleLabel_; }
    const BubbleBackground& background() const { return background_; }

    // Puts the data's "address" at 10, 10, at most 260 points wide, and makes the bubble 20 points wider
    // and 40 higher than the text (its origin stays); the rectangle is not used. False without data.
    bool showFromRect(const platform::Rect& rect);

  private:
    platform::Dictionary dataInfo_;
    BubbleBackground background_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace vorn
