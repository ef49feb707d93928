// Image views: a picture (and one for the highlighted state) shown by the content mode.
#pragma once

#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"

namespace vorn::platform {

class ImageView : public View {
  public:
    explicit ImageView(const Rect& frame = {});
    explicit ImageView(ImagePtr image);

    std::string_view kind() const override { return "ImageView"; }
    std::string pictureName() const override;

    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image) { image_ = std::move(image); }
    const ImagePtr& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    const ImagePtr& displayedImage() const {
        return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    }

    // Where the picture is drawn inside the bounds, by the content mode.
    Rect imageRect() const;
    Size sizeThatFits(Size size) const override;

  private:
    ImagePtr image_;
    ImagePtr highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace vorn::platform
