// The overlay of a picture advertisement: the picture on black over the whole window, zoomable from 1
// to 3 by pinching, toggled between 1 and 2 by a double tap, closed by the area in the upper right
// corner. The window holds it while it shows; closing drops it.
#pragma once

#include <memory>
#include <string>

#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class VornAdvertiseGalleryView : public platform::View, public platform::ScrollViewDelegate {
  public:
    static constexpr double kShowSeconds = 0.15;
    static constexpr double kMaximumZoom = 3;

    // Built at the main screen's size (a closed overlay's frame until it shows).
    VornAdvertiseGalleryView();
    explicit VornAdvertiseGalleryView(const platform::Rect& frame);

    std::string_view kind() const override { return "VornAdvertiseGalleryView"; }

    // Builds the parts that are not built yet; building again changes nothing.
    void refreshView();
    // Starts loading the picture: a locally kept copy at once, else from the network, then kept.
    void configureImageUrl(const std::string& url);
    // Grows down from the top edge over the whole key window.
    void show();
    // Removes the overlay at once.
    void dismiss();
    // Zoom 1 becomes 2, any other zoom 1, without animation.
    void doubleTap();

    platform::View* viewForZooming(platform::ScrollView& /*scrollView*/) override {
        return showImageView_.get();
    }
    void didZoom(platform::ScrollView& scrollView) override;

    platform::ScrollView& contentScrollView() const { return *contentScrollView_; }
    VornImageView& showImageView() const { return *showImageView_; }
    platform::ImageView& closeImageView() const { return *closeImageView_; }
    platform::Button& closeButton() const { return *closeButton_; }
    platform::TapGestureRecognizer& doubleGest() const { return *doubleGest_; }

  private:
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::shared_ptr<VornImageView> showImageView_;
    std::shared_ptr<platform::ImageView> closeImageView_;
    std::shared_ptr<platform::Button> closeButton_;
    std::shared_ptr<platform::TapGestureRecognizer> doubleGest_;
};

}  // namespace vorn
