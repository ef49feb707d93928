// Picture views for pictures of any proportions. VornScaleImageView sizes an inner picture view so the
// picture, at its own aspect ratio, covers the whole view from its top-left corner; what lies beyond
// the right or bottom edge is clipped. VornScaleBorderImageView adds a white frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Widgets/EdgeBorder.h"
#include "Classes/Widgets/PictureLoading.h"
#include "Platform/UI/ImageView.h"

namespace vorn {

class VornScaleImageView : public platform::View, public PictureLoading {
  public:
    explicit VornScaleImageView(const platform::Rect& frame = {});

    platform::ImageView& imageView() const { return *imageView_; }

    // Puts the picture in and fits it to the view's size, cut to whole numbers. Resizing the view later
    // does not fit it again.
    void setImage(platform::ImagePtr picture);
    void setLocalImage(const std::string& name);
    const platform::ImagePtr& getImage() const { return imageView_->image(); }
    const platform::ImagePtr& getScaleImage() const { return getImage(); }
    // Sizes the inner view so the picture covers `width` × `height` (nothing without a picture).
    void fitSize(const platform::ImagePtr& picture, int width, int height);

    void setNetworkImage(const std::string& url, bool animated, bool saveToLocal);
    void setNetworkImage(const std::string& url, platform::Size dimension, bool animated, bool saveToLocal);

  protected:
    void layoutSubviews() override;
    // The picture covers the view: a picture covering its bounds is enough.
    std::optional<platform::Size> pointsForPicture() const override { return bounds().size; }
    std::optional<platform::Size> pointsShowing(const platform::ImagePtr& picture) const override;
    // Keeps the inner view's frame: the picture's size in points is the same.
    void replacePicture(const platform::ImagePtr& picture) override { imageView_->setImage(picture); }

  private:
    void start(PictureLoading::Request request);

    std::shared_ptr<platform::ImageView> imageView_;
};

// The covering picture with a white frame of `configureBorderSize` points (3 until told otherwise and
// again after every resize). The frame lies inside the bounds, over the picture's edge: this view
// clips to its bounds, so a frame outside them would never show.
class VornScaleBorderImageView : public VornScaleImageView {
  public:
    explicit VornScaleBorderImageView(const platform::Rect& frame = {});

    void initBorderView() { configureBorderSize(EdgeBorder::kDefaultWidth); }
    void configureBorderSize(double width);
    const EdgeBorder& border() const { return border_; }

  protected:
    void layoutSubviews() override;

  private:
    EdgeBorder border_{EdgeBorder::Placement::Inside};
};

}  // namespace vorn
