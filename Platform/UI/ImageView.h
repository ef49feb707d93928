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
    // A picture far larger than the view draws it is kept shrunk to what it draws (see `layoutSubviews`).
    void setImage(ImagePtr image);
    const ImagePtr& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    const ImagePtr& displayedImage() const {
        return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    }

    // Where the picture is drawn inside the bounds, by the content mode.
    Rect imageRect() const;
    Size sizeThatFits(Size size) const override;
    // Once laid out, its pictures are shrunk to the pixels they are drawn at: a picture shared with a
    // cache (a skin or a bundle picture, decoded for the whole screen) is then let go by the view.
    void layoutSubviews() override;

  protected:
    // Whether the view shrinks its pictures to what it draws; a view that decodes its pictures for its
    // own size and sharpens them when it grows does its own fitting.
    virtual bool fitsPicturesToBounds() const { return true; }

  private:
    // Where `shown` is drawn inside the bounds, by the content mode.
    Rect drawnRect(const Image& shown) const;
    // `picture` shrunk to the pixels it is drawn at, or itself while the view is not laid out.
    ImagePtr fitted(ImagePtr picture) const;

    ImagePtr image_;
    ImagePtr highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace vorn::platform
