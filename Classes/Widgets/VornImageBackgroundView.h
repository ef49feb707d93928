// Decorative panels that lay their content on a small stack of cards: two white, slightly transparent
// cards of the panel's size (taken once, at set-up) lie behind everything, turned 3 degrees one way and
// the other, each with a faint white shadow. The two panels differ only in name.
#pragma once

#include "Platform/UI/View.h"

namespace vorn {

class VornImageBackgroundView : public platform::View {
  public:
    static constexpr double kCardOffset = -3;
    static constexpr double kCardTurnDegrees = 3;

    explicit VornImageBackgroundView(const platform::Rect& frame = {});

  private:
    void initView();
};

class VornPhotoGalleryImageBackgroundView : public VornImageBackgroundView {
  public:
    using VornImageBackgroundView::VornImageBackgroundView;
};

}  // namespace vorn
