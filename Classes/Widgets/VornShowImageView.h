// A zoomable one-picture view: a scroll view holding a picture view that `configureShowImage` fits
// into the scroll view at the picture's proportions and centres; after every zoom step the picture
// stays in the middle of what is shown.
#pragma once

#include <memory>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

// Fits `picture` into `container`'s frame size at its proportions (no rounding) and centres it there.
void fitAndCentre(platform::ImageView& view, const platform::Image& picture,
                  const platform::ScrollView& container);
// Centres `view` in the larger of the content and the frame of `container`.
void centreZoomed(platform::View& view, const platform::ScrollView& container);

class VornShowImageView : public platform::View, public platform::ScrollViewDelegate {
  public:
    static constexpr double kMaximumZoom = 3;

    explicit VornShowImageView(const platform::Rect& frame);
    ~VornShowImageView() override;

    void configureShowImage(const platform::ImagePtr& picture);
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::ImageView& showImageView() const { return *showImageView_; }

    platform::View* viewForZooming(platform::ScrollView& /*scrollView*/) override {
        return showImageView_.get();
    }
    void didZoom(platform::ScrollView& scrollView) override { centreZoomed(*showImageView_, scrollView); }

  private:
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::ImageView> showImageView_;
};

}  // namespace vorn
