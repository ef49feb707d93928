// The network picture view framed by a white border of `configureBorderSize` points (3 until told
// otherwise and again after every resize), laid just outside its bounds.
#pragma once

#include "Classes/Widgets/EdgeBorder.h"
#include "Classes/Widgets/VornImageView.h"

namespace vorn {

class VornBorderImageView : public VornImageView {
  public:
    explicit VornBorderImageView(const platform::Rect& frame = {});
    explicit VornBorderImageView(platform::ImagePtr image);

    void initBorderView() { configureBorderSize(EdgeBorder::kDefaultWidth); }
    void configureBorderSize(double width) { border_.layout(*this, width); }
    const EdgeBorder& border() const { return border_; }

  protected:
    void layoutSubviews() override;

  private:
    EdgeBorder border_{EdgeBorder::Placement::Outside};
};

}  // namespace vorn
