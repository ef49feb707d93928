// A portrait picture clipped to an ellipse (a circle in a square frame) or a rectangle, framed by two
// 1-point lines with a coloured ring between them, casting a soft shadow. The picture it was given is
// kept apart from what it shows: `draw` renders the shown image from it, for the current frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Widgets/PictureLoading.h"
#include "Platform/UI/ImageView.h"

namespace vorn {

class PellixImageView : public platform::ImageView, public PictureLoading {
  public:
    enum PathType : std::int32_t { kEllipse = 0, kRectangle = 1 };

    struct Look {
        std::int32_t pathType = kEllipse;
        platform::Color pathColor = platform::Color::white();    // the ring
        platform::Color borderColor = platform::Color::white();  // the two lines
        float pathWidth = 3;  // points from the edge to the picture; the ring is 2 narrower
    };

    // Takes the picture, applies the default look and draws.
    PellixImageView(const platform::Rect& frame, platform::ImagePtr image);
    PellixImageView(const platform::Rect& frame, platform::ImagePtr image, const Look& look);

    void setDefaultParam() { look_ = Look(); }
    const Look& look() const { return look_; }
    // Setting the look does not draw.
    void setLook(const Look& look) { look_ = look; }

    // Renders the shown image from the kept picture at the frame's size and sets the shadow.
    void draw();
    // The kept picture, never the rendering.
    const platform::ImagePtr& getImage() const { return originalImage_; }

    // The named resource picture becomes the shown and the kept picture; the caller draws next.
    void setLocalImage(const std::string& name);

    // A network load of the whole picture, ignored while one is in flight.
    void setNetworkImage(const std::string& url, bool animated, bool saveToLocal);
    // A resized copy: taken from the picture cache when it is there, else loaded and saved under its
    // sized name. An address that cannot name a resized copy fails.
    void setNetworkImage(const std::string& url, platform::Size dimension, bool animated, bool saveToLocal);

  protected:
    void layoutSubviews() override;
    std::optional<platform::Size> pointsForPicture() const override;
    std::optional<platform::Size> pointsShowing(const platform::ImagePtr& picture) const override;
    void replacePicture(const platform::ImagePtr& picture) override { takePicture(picture); }
    // Its pictures are decoded for its bounds and fitted by `PictureLoading`, which sharpens them too.
    bool fitsPicturesToBounds() const override { return false; }

  private:
    void takePicture(const platform::ImagePtr& picture);

    platform::ImagePtr originalImage_;
    Look look_;
};

}  // namespace vorn
